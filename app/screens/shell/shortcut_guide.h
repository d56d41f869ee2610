#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class KeyedRowsModel;

namespace shortcuts {

// What the page on top offers to the window's shortcuts.
struct PageOffers {
    bool refresh = false;  // F5, Ctrl+R
    bool newItem = false;  // Ctrl+N
    bool search = false;  // Ctrl+F
    bool back = false;  // Alt+Left
    bool comment = false;  // Ctrl+Return in the comment field
    bool rows = false;  // arrow keys and Return in the list
};

struct Shortcut {
    QString keys;
    QString action;
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// The shortcuts that work now, the window's own first.
QList<Shortcut> guide(const PageOffers& page);

}  // namespace shortcuts

// The help overlay's rows (keys, action) for what the page on top offers.
class ShortcutGuide : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/keyed_rows_model.h")
    Q_PROPERTY(corvane::KeyedRowsModel* rows READ rows CONSTANT)
public:
    explicit ShortcutGuide(QObject* parent = nullptr);
    KeyedRowsModel* rows() const { return m_rows; }
    Q_INVOKABLE void show(bool refresh, bool newItem, bool search, bool back, bool comment, bool rows);

private:
    KeyedRowsModel* m_rows;
};

}  // namespace corvane
