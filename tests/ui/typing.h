#pragma once

// Typing as the keyboard does, for the tests that drive the QML.

#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace corvane::testing {

// Types into the window's focused field, accents included.
inline void typeText(QQuickWindow* window, const QString& text)
{
    for (const QChar c : text) {
        const auto key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace corvane::testing
