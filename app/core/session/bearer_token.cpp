/*
 * Checks a token's length, strips its trailing padding, then tests each remaining character.
 */
#include "bearer_token.h"

namespace corvane {

namespace {

constexpr qsizetype kMaxTokenLength = 8 * 1024;

bool isTokenChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'.'
           || u == u'_' || u == u'~' || u == u'+' || u == u'/';
}

}  // namespace

bool isValidBearerToken(const QString& token)
{
    if (token.isEmpty() || token.size() > kMaxTokenLength)
        return false;
    // "ab==" is checked as "ab", "a=b" fails at its inner "=", and "==" alone leaves nothing and
    // is refused.
    qsizetype end = token.size();
    while (end > 0 && token[end - 1] == u'=')
        --end;
    if (end == 0)
        return false;
    for (qsizetype i = 0; i < end; ++i)
        if (!isTokenChar(token[i]))
            return false;
    return true;
}

}  // namespace corvane
