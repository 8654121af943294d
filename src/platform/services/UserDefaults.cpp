/*
 * Keeps user-interface values in one QSettings INI store, reached through a single shared
 * instance. Typed setters store numbers and booleans as text, and the typed getters parse that
 * text back, so a value written by one setter reads back through the matching getter. useFile
 * replaces the store, and every later read and write goes to the new one.
 */
#include "platform/services/UserDefaults.h"

#include "platform/Numbers.h"
#include "platform/services/ProgramPaths.h"

namespace platform {

UserDefaults& UserDefaults::standard()
{
    // A function-local static, built on the first call and shared by every later caller.
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::UserDefaults()
{
    // Starts on the program's own settings, the same as useFile with an empty path.
    useFile(QString());
}

void UserDefaults::useFile(const QString& path)
{
    // An empty path names the store after the executable, as both organisation and application, in
    // the user scope. Any other path is used as the INI file itself. Replacing settings_ destroys
    // the previous QSettings object.
    if (path.isEmpty())
        settings_ =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, executableName(), executableName());
    else
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    return settings_->value(key);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    return settings_->value(key).toString();
}

// Numbers read like the text they were stored as: a leading number, 0 when there is none.
int UserDefaults::integerForKey(const QString& key) const
{
    return intValue(settings_->value(key).toString());
}

double UserDefaults::doubleForKey(const QString& key) const
{
    return doubleValue(settings_->value(key).toString());
}

bool UserDefaults::boolForKey(const QString& key) const
{
    // "true" and "YES" count as true in any case. Otherwise the leading number decides, so "1"
    // (what setBool writes) is true, while "0", "no", an empty value or a missing key are false.
    const QString text = settings_->value(key).toString();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0)
        return true;
    return intValue(text) != 0;
}

bool UserDefaults::hasKey(const QString& key) const
{
    return settings_->contains(key);
}

void UserDefaults::setObject(const QVariant& value, const QString& key)
{
    settings_->setValue(key, value);
}

void UserDefaults::setInteger(int value, const QString& key)
{
    settings_->setValue(key, formatInt(value));
}

void UserDefaults::setDouble(double value, const QString& key)
{
    settings_->setValue(key, formatShortest(value));
}

void UserDefaults::setBool(bool value, const QString& key)
{
    // Stored as "1"/"0" text rather than a QVariant bool, so boolForKey and integerForKey both
    // read it.
    settings_->setValue(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    settings_->remove(key);
}

void UserDefaults::synchronize()
{
    // Writes pending changes to the file and picks up changes other writers made to it.
    settings_->sync();
}

} // namespace platform
