#pragma once

#include <QLatin1String>
#include <array>

// The keys of an EffectStep record. They double as the element and attribute names of the catalogue
// files ("xmlselected", "xmlframerule"...), so their spellings are fixed by those files.
namespace effectkey {

inline constexpr QLatin1String xmleffectname{"xmleffectname"};
inline constexpr QLatin1String xmleffecttype{"xmleffecttype"};
inline constexpr QLatin1String xmlneffectfunction{"xmlneffectfunction"};
inline constexpr QLatin1String xmloriginimage{"xmloriginimage"};
inline constexpr QLatin1String xmleffectimage{"xmleffectimage"};
inline constexpr QLatin1String xmlimchannel{"xmlimchannel"};
inline constexpr QLatin1String xmlradius{"xmlradius"};
inline constexpr QLatin1String xmlsigma{"xmlsigma"};
inline constexpr QLatin1String xmlbrightness{"xmlbrightness"};
inline constexpr QLatin1String xmlcontrast{"xmlcontrast"};
inline constexpr QLatin1String xmlnenum{"xmlnenum"};
inline constexpr QLatin1String xmlimboolval1{"xmlimboolval1"};
inline constexpr QLatin1String xmlimboolval2{"xmlimboolval2"};
inline constexpr QLatin1String xmlcolor1{"xmlcolor1"};
inline constexpr QLatin1String xmlcolor2{"xmlcolor2"};
inline constexpr QLatin1String xmlimdval{"xmlimdval"};
inline constexpr QLatin1String xmlselected{"xmlselected"};
inline constexpr QLatin1String xmlkind{"xmlkind"};
inline constexpr QLatin1String xmllefttopsize{"xmllefttopsize"};
inline constexpr QLatin1String xmltopsize{"xmltopsize"};
inline constexpr QLatin1String xmlrighttopsize{"xmlrighttopsize"};
inline constexpr QLatin1String xmlleftsize{"xmlleftsize"};
inline constexpr QLatin1String xmlrightsize{"xmlrightsize"};
inline constexpr QLatin1String xmlleftbottomsize{"xmlleftbottomsize"};
inline constexpr QLatin1String xmlbottomsize{"xmlbottomsize"};
inline constexpr QLatin1String xmlrightbottomsize{"xmlrightbottomsize"};
// A nine-piece border's piece sizes in the order of its pieces: the top row, the sides, the bottom row.
inline constexpr std::array<QLatin1String, 8> pieceSizeKeys{xmllefttopsize, xmltopsize,        xmlrighttopsize,
                                                            xmlleftsize,    xmlrightsize,      xmlleftbottomsize,
                                                            xmlbottomsize,  xmlrightbottomsize};
inline constexpr QLatin1String xmlframerule{"xmlframerule"};
inline constexpr QLatin1String xmlframeresizeimage{"xmlframeresizeimage"};

// Elements of the files that are not record keys themselves.
inline constexpr QLatin1String xmlarguments{"xmlarguments"};
inline constexpr QLatin1String xmlframes{"xmlframes"};

// Values with a meaning of their own.
inline constexpr QLatin1String yes{"YES"};
inline constexpr QLatin1String no{"NO"};
inline constexpr QLatin1String light{"light"};
inline constexpr QLatin1String border{"border"};

} // namespace effectkey
