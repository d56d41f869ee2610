#pragma once

// Collects the warnings a test's QML prints, so a test can require none; the offscreen
// platform's own notes are not QML problems and are left out.

#include <QStringList>
#include <QtGlobal>

namespace corvane::testing {

class QmlWarnings {
public:
    static void install() { previous() = qInstallMessageHandler(collect); }
    static QStringList& list()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static bool isPlatformNoise(const QString& text)
    {
        return text.contains(u"This plugin does not support") || text.contains(u"XDG_RUNTIME_DIR");
    }
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && !isPlatformNoise(text))
            list() << text;
        previous()(type, context, text);
    }
};

}  // namespace corvane::testing
