// Every dialog the application has, opened over its page against the seeded development server,
// wide and narrow: each lies inside the window, has a width of its own, and stands on a frame of
// the surface colour. A dialog that loses its frame or its size fails here, not in front of a user.

#include "app_harness.h"
#include "dialog_views.h"
#include "theme/app_colors.h"
#include "ticket_server.h"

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
        const DialogView view = dialogViews().at(index);
        QVERIFY(server->signIn(view.admin ? QStringLiteral("admin@corvane.it") : QStringLiteral("anna.conti@acme.example")));
        AppHarness app;
        app.signIn(view.admin ? adminUser() : customerUser());
        QVERIFY(app.mount());
        QVERIFY(settle([&] { return app.root.ready(); }));
        app.resize(width, height);
        // The overlay the dialogs size from follows the window on a later turn.
        QVERIFY(settle([&] { return app.window()->contentItem()->width() == width; }));
        view.open(app);
        QList<QObject*> dialogs;
        QVERIFY2(settle([&] { return !(dialogs = openDialogs(app.window())).isEmpty(); }, 10000), "no dialog opened");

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
};

QTEST_MAIN(TestDialogFrames)
#include "test_dialog_frames.moc"
