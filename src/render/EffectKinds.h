#pragma once

#include <QLatin1String>
#include <QStringList>

// The category titles of the browser's three category menus, in menu order. Each catalogue entry's
// "xmlkind" is one of them; "All" heads every menu and is never a category of its own.
namespace effectkinds {

inline constexpr QLatin1String all{"All"};

const QStringList& effectKinds();
const QStringList& lightKinds();
const QStringList& borderKinds();

} // namespace effectkinds
