// The client benchmark's floor: an empty Qt Quick Controls window, the least a
// Qt Quick client can start with. Writes the same first-frame mark as the client.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls.Basic
ApplicationWindow { visible: true; width: 1280; height: 800 }
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    bool marked = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&marked] {
            if (marked)
                return;
            marked = true;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "corvane-bench first-frame %lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
            std::fflush(stderr);
        },
        Qt::DirectConnection);
    return QGuiApplication::exec();
}
