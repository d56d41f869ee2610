#pragma once

#include "models/tenant_option.h"
#include "state/provider.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <optional>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The choices of a drop-down: a leading entry that stands for "none" (all tenants, no tenant,
// unassigned), then one entry per option. Roles: "value" (the id, null for the leading entry)
// and "label".
class OptionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Obtained from view models")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
public:
    struct Option {
        qint64 id = 0;
        QString label;
        friend bool operator==(const Option&, const Option&) = default;
    };
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole };

    explicit OptionListModel(QString leadingLabel, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setOptions(const QList<Option>& options);
    const QList<Option>& options() const { return m_options; }
    void setState(bool loading, bool failed);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }

    // The id of entry `row`; none for the leading entry or a row out of range.
    std::optional<qint64> idAt(int row) const;
    // The entry of `id` (0 for none); -1 when the id is not among the options.
    int indexOf(std::optional<qint64> id) const;
    Q_INVOKABLE QString labelAt(int row) const;

signals:
    void countChanged();
    void stateChanged();

private:
    QString m_leading;
    QList<Option> m_options;
    bool m_loading = false;
    bool m_failed = false;
};

// Choices read from a provider's value, kept up to date while this object lives: loading until
// the value first arrives, failed when it could not be loaded.
class ProviderOptionsModel : public OptionListModel {
    Q_OBJECT
public:
    using Read = std::function<QList<Option>()>;
    ProviderOptionsModel(ProviderEntryBase& source, Read read, QString leadingLabel, QObject* parent = nullptr);

private:
    void refresh();

    ProviderEntryBase& m_source;
    Read m_read;
    Watch m_watch;
};

// The tenant directory as drop-down choices.
class TenantOptionsModel : public ProviderOptionsModel {
    Q_OBJECT
public:
    TenantOptionsModel(Provider<QList<TenantOption>>& directory, QString leadingLabel, QObject* parent = nullptr);
};

// The choices of a fixed set of text values ("LOW", "MEDIUM", …), with an optional leading entry
// (its value is the empty text). Roles: "value" and "label".
class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole };
    // `leadingLabel` empty: no leading entry.
    ChoiceListModel(QList<std::pair<QString, QString>> choices, QString leadingLabel, QObject* parent = nullptr);

    // Replaces the choices after the leading entry (lists read from the server).
    void setChoices(const QList<std::pair<QString, QString>>& choices);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString valueAt(int row) const;
    // The entry of `value`; -1 when the set does not have it.
    int indexOf(const QString& value) const;
    // The label of `value`, or the value itself when the set does not have it.
    QString labelOf(const QString& value) const;

signals:
    void countChanged();

private:
    QList<std::pair<QString, QString>> m_entries;  // (value, label), the leading entry first
    bool m_hasLeading = false;
};

}  // namespace corvane
