/*
 * Turns what the page on top offers into the rows of the help overlay. QML hands six flags to
 * show(), which packs them into PageOffers, has guide() pick the shortcuts and syncs the result
 * into the model created with the object. No flags are kept, so the rows stay as they were until
 * show() runs again.
 */
#include "screens/shell/shortcut_guide.h"

#include "state/keyed_rows_model.h"

namespace corvane {

namespace shortcuts {

QList<Shortcut> guide(const PageOffers& page)
{
    // A page that offers only search gets four rows: Ctrl+K, Ctrl+/, Ctrl+F and Ctrl+Q.
    QList<Shortcut> out{{QStringLiteral("Ctrl+K"), QStringLiteral("Open a ticket or a screen")},
                        {QStringLiteral("Ctrl+/  ·  F1"), QStringLiteral("Keyboard shortcuts")}};
    if (page.newItem)
        out.append({QStringLiteral("Ctrl+N"), QStringLiteral("New")});
    if (page.refresh)
        out.append({QStringLiteral("F5  ·  Ctrl+R"), QStringLiteral("Refresh")});
    if (page.search)
        out.append({QStringLiteral("Ctrl+F"), QStringLiteral("Search")});
    if (page.rows)
        out.append({QStringLiteral("↑  ↓  ·  Return"), QStringLiteral("Move between rows, open")});
    if (page.comment)
        out.append({QStringLiteral("Ctrl+Return"), QStringLiteral("Send the comment")});
    if (page.back)
        out.append({QStringLiteral("Alt+←  ·  Esc"), QStringLiteral("Back")});
    out.append({QStringLiteral("Ctrl+Q"), QStringLiteral("Quit Corvane")});
    return out;
}

}  // namespace shortcuts

ShortcutGuide::ShortcutGuide(QObject* parent)
    : QObject(parent)
    , m_rows(new KeyedRowsModel({"keys", "action"}, this))
{
}

void ShortcutGuide::show(bool refresh, bool newItem, bool search, bool back, bool comment, bool rows)
{
    QList<KeyedRowsModel::Row> out;
    // The braces fill PageOffers by position and all six values are bool, so a different order
    // here or in the struct would still compile and list the wrong shortcuts.
    for (const shortcuts::Shortcut& s : shortcuts::guide({refresh, newItem, search, back, comment, rows}))
        out.append({out.size(), {{"keys", s.keys}, {"action", s.action}}});
    m_rows->sync(out);
}

}  // namespace corvane
