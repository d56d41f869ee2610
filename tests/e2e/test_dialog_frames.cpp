// Every dialog the application has, opened over its page against the seeded development server,
// wide and narrow: each lies inside the window, has a width of its own, and stands on a frame of
// the surface colour. A dialog that loses its frame or its size fails here, not in front of a user.
// Each also works from the keyboard: it has the focus when it opens, Tab reaches every button and
// never leaves it, and Escape closes it.

#include "app_harness.h"
#include "dialog_views.h"
#include "theme/app_colors.h"
#include "ticket_server.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Every object under `node`, visual children included (a popup's item hangs off the overlay).
void collect(QObject* node, QList<QObject*>& out)
{
    if (out.contains(node))
        return;
    out.append(node);
    QList<QObject*> next = node->children();
    if (auto* item = qobject_cast<QQuickItem*>(node))
        for (QQuickItem* child : item->childItems())
            next.append(child);
    if (auto* window = qobject_cast<QQuickWindow*>(node))
        next.append(window->contentItem());
    for (QObject* child : next)
        collect(child, out);
}

QList<QObject*> openDialogs(QQuickWindow* window)
{
    QList<QObject*> all;
    collect(window, all);
    QList<QObject*> open;
    for (QObject* o : all)
        if (o->inherits("QQuickPopup") && !o->inherits("QQuickToolTip") && o->property("opened").toBool())
            open.append(o);
    return open;
}

// Whether `item` or an item inside it paints the whole of `bounds` in `colour`.
bool paints(QQuickItem* item, const QRectF& bounds, const QColor& colour)
{
    if (item->inherits("QQuickRectangle") && item->property("color").value<QColor>() == colour) {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (r.contains(bounds.adjusted(1, 1, -1, -1)))
            return true;
    }
    for (QQuickItem* child : item->childItems())
        if (paints(child, bounds, colour))
            return true;
    return false;
}

struct Size {
    int width;
    int height;
};

bool within(QQuickItem* item, QQuickItem* outer)
{
    for (; item; item = item->parentItem())
        if (item == outer)
            return true;
    return false;
}

// The item a popup draws in (its content's parent).
QQuickItem* popupItem(QObject* popup)
{
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    return content ? content->parentItem() : nullptr;
}

// The shared buttons shown under `item`: what a keyboard user must be able to reach.
void buttonsUnder(QQuickItem* item, QList<QQuickItem*>& out)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    const QByteArray type = item->metaObject()->className();
    for (const char* button : {"AppTextButton_QMLTYPE", "AppPrimaryButton_QMLTYPE", "AppOutlinedButton_QMLTYPE",
                               "IconButton_QMLTYPE"})
        if (type.startsWith(button))
            out.append(item);
    for (QQuickItem* child : item->childItems())
        buttonsUnder(child, out);
}

}  // namespace

class TestDialogFrames : public QObject {
    Q_OBJECT
    std::unique_ptr<TicketServer> server;

private slots:
    void initTestCase()
    {
        server = std::make_unique<TicketServer>();
        QVERIFY(server->running());
    }

    void everyDialogKeepsItsFrame_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const QList<DialogView> views = dialogViews();
        for (int i = 0; i < views.size(); ++i) {
            if (!views[i].opensDialog)
                continue;
            for (Size size : {Size{1280, 800}, Size{420, 860}})
                QTest::addRow("%s at %d", qPrintable(views[i].name), size.width) << i << size.width << size.height;
        }
    }
    void everyDialogKeepsItsFrame()
    {
        QFETCH(int, index);
        QFETCH(int, width);
        QFETCH(int, height);
        AppHarness app;
        QList<QObject*> dialogs;
        open(app, dialogViews().at(index), width, height, dialogs);
        if (QTest::currentTestFailed())
            return;

        const QRectF window(0, 0, app.window()->width(), app.window()->height());
        const QColor surface = AppColors::instance().surface();
        for (QObject* dialog : dialogs) {
            const QString name = dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                                : dialog->objectName();
            auto* background = dialog->property("background").value<QQuickItem*>();
            QVERIFY2(background, qPrintable(name + QStringLiteral(": no background")));
            const QRectF frame = background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
            QVERIFY2(window.contains(frame), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves the window")
                                                            .arg(name).arg(frame.x()).arg(frame.y())
                                                            .arg(frame.width()).arg(frame.height())));
            QVERIFY2(frame.width() >= 200 && frame.width() < window.width(), qPrintable(name + QStringLiteral(": no width of its own")));
            QVERIFY2(frame.height() >= 60, qPrintable(name + QStringLiteral(": no height")));
            QVERIFY2(paints(background, frame, surface), qPrintable(name + QStringLiteral(": not on the surface colour")));
        }
    }

    void everyDialogWorksByKeyboard_data()
    {
        QTest::addColumn<int>("index");
        const QList<DialogView> views = dialogViews();
        for (int i = 0; i < views.size(); ++i)
            if (views[i].opensDialog)
                QTest::addRow("%s", qPrintable(views[i].name)) << i;
    }
    void everyDialogWorksByKeyboard()
    {
        QFETCH(int, index);
        AppHarness app;
        QList<QObject*> dialogs;
        open(app, dialogViews().at(index), 1280, 800, dialogs);
        if (QTest::currentTestFailed())
            return;
        QQuickWindow* window = app.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // The dialog on top is the one that has the focus (a date picker over its form).
        QObject* dialog = nullptr;
        QVERIFY2(settle([&] {
                     for (QObject* d : dialogs)
                         if (within(window->activeFocusItem(), popupItem(d)))
                             dialog = d;
                     return dialog != nullptr;
                 }),
                 "no open dialog has the focus");
        QQuickItem* frame = popupItem(dialog);
        QList<QQuickItem*> buttons;
        buttonsUnder(frame, buttons);

        QList<QQuickItem*> stops;
        for (int press = 0; press < 40; ++press) {
            QQuickItem* focused = window->activeFocusItem();
            QVERIFY2(within(focused, frame), qPrintable(QStringLiteral("Tab %1 left the dialog for %2").arg(press).arg(
                                                 focused ? QString::fromLatin1(focused->metaObject()->className()) : "nothing")));
            QVERIFY(focused->isVisible());
            if (!stops.contains(focused))
                stops.append(focused);
            QTest::keyClick(window, Qt::Key_Tab);
        }
        QStringList visited;
        for (QQuickItem* stop : stops)
            visited << QString::fromLatin1(stop->metaObject()->className()) + ":" + stop->objectName();
        for (QQuickItem* button : buttons)
            QVERIFY2(stops.contains(button), qPrintable(QStringLiteral("Tab never reaches %1 \"%2\"; it goes %3")
                                                            .arg(QString::fromLatin1(button->metaObject()->className()),
                                                                 button->property("label").toString(),
                                                                 visited.join(u" → "))));

        // A question's dialog is gone once answered.
        const QPointer<QObject> closing(dialog);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY2(settle([&] { return !closing || !closing->property("opened").toBool(); }), "Escape left it open");
    }

private:
    void open(AppHarness& app, const DialogView& view, int width, int height, QList<QObject*>& dialogs)
    {
        QVERIFY(server->signIn(view.admin ? QStringLiteral("admin@corvane.it") : QStringLiteral("anna.conti@acme.example")));
        app.signIn(view.admin ? adminUser() : customerUser());
        QVERIFY(app.mount());
        QVERIFY(settle([&] { return app.root.ready(); }));
        app.resize(width, height);
        // The overlay the dialogs size from follows the window on a later turn.
        QVERIFY(settle([&] { return app.window()->contentItem()->width() == width; }));
        view.open(app);
        QVERIFY2(settle([&] { return !(dialogs = openDialogs(app.window())).isEmpty(); }, 10000), "no dialog opened");
    }
};

QTEST_MAIN(TestDialogFrames)
#include "test_dialog_frames.moc"
