#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

// The user defaults: user-interface state under fixed keys, kept in a QSettings file. Tests point it
// at a file of their own with useFile.
namespace platform {

class UserDefaults {
public:
    static UserDefaults& standard();

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    int integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    bool hasKey(const QString& key) const;

    void setObject(const QVariant& value, const QString& key);
    void setInteger(int value, const QString& key);
    void setDouble(double value, const QString& key);
    void setBool(bool value, const QString& key);
    void removeObjectForKey(const QString& key);
    void synchronize();

    // Keeps the defaults in this file from now on (an INI file); an empty path goes back to the
    // program's own settings.
    void useFile(const QString& path);

private:
    UserDefaults();
    std::unique_ptr<QSettings> settings_;
};

} // namespace platform
