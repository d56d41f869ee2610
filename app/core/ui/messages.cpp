/*
 * Hands C++ and the QML engine the same message object, created on first use and never deleted.
 */
#include "ui/messages.h"

#include <QJSEngine>

namespace corvane {

Messages& Messages::instance()
{
    static auto* messages = new Messages;
    return *messages;
}

Messages* Messages::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine could take ownership and delete the shared object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

}  // namespace corvane
