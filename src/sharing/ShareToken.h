#pragma once

#include <QString>

// Whether a token, frob or photo id from a server may be used: 1 to 4096 characters of
// "A-Z a-z 0-9 - . _ ~ + / =", so nothing a server sends reaches a header or an address unchecked.
inline bool isWellFormedToken(const QString& value)
{
    if (value.isEmpty() || value.size() > 4096)
        return false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                        u == '.' || u == '_' || u == '~' || u == '+' || u == '/' || u == '=';
        if (!ok)
            return false;
    }
    return true;
}
