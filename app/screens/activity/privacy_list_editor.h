#pragma once

#include "async/task.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

class Messages;
class PrivacyFilter;

// Edits this machine's privacy list: applications whose activity is never uploaded and those
// whose window titles are hidden. Every change reads the file again and writes it whole, off the
// UI thread, so an edit made by hand meanwhile is kept; a file that cannot be read is reported
// and never overwritten.
class PrivacyListEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the activity screen")
    Q_PROPERTY(QStringList excluded READ excluded NOTIFY changed)
    Q_PROPERTY(QStringList hidden READ hidden NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    // Failed changes are reported on `messages` (none: only in `error`).
    PrivacyListEditor(std::function<QString()> path, Messages* messages, QObject* parent = nullptr);

    QStringList excluded() const { return m_excluded; }
    QStringList hidden() const { return m_hidden; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void exclude(const QString& app);
    Q_INVOKABLE void hideTitles(const QString& app);
    Q_INVOKABLE void removeExcluded(const QString& app);
    Q_INVOKABLE void removeHidden(const QString& app);

    // The work of the invokables, for tests to wait on.
    using Edit = std::function<PrivacyFilter(const PrivacyFilter&)>;
    Task<> apply(Edit edit);

signals:
    void changed();

private:
    // Adds `app` to, or removes it from, the excluded list or the hidden-titles list.
    void change(bool excludedList, bool add, const QString& app);
    void show(const PrivacyFilter& filter);

    std::function<QString()> m_path;
    Messages* m_messages;
    QStringList m_excluded;
    QStringList m_hidden;
    bool m_loaded = false;
    bool m_busy = false;
    QString m_error;
};

}  // namespace corvane
