#include "render/EffectData.h"

#include "modal/MyLog.h"
#include "platform/Numbers.h"
#include "platform/io/XmlDocument.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/SystemLog.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace {

using platform::XmlNode;

const QString kEffectFile = QStringLiteral("zentroeffect.xml");
const QString kLightBorderFile = QStringLiteral("zentrolightborder.xml");
const QString kFileError = QStringLiteral("The error for the theme configuration files");

// Elements whose first attribute's value is the record's value under the element's own name.
const std::array<QLatin1String, 5> kSingleValueElements{effectkey::xmleffecttype, effectkey::xmlneffectfunction,
                                                        effectkey::xmloriginimage, effectkey::xmleffectimage,
                                                        effectkey::xmlimdval};

const std::array<QLatin1String, 9> kArgumentKeys{
    effectkey::xmlimchannel,  effectkey::xmlradius,     effectkey::xmlsigma,
    effectkey::xmlbrightness, effectkey::xmlcontrast,   effectkey::xmlnenum,
    effectkey::xmlimboolval1, effectkey::xmlimboolval2, effectkey::xmlkind};

template <std::size_t N> bool isOneOf(const QString& name, const std::array<QLatin1String, N>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Only the named attributes are taken; the others are not part of the record.
template <std::size_t N>
void storeNamedAttributes(const XmlNode& element, const std::array<QLatin1String, N>& names, EffectStep& step)
{
    for (const auto& [key, value] : element.attributes) {
        if (isOneOf(key, names))
            step.setValue(key, value);
    }
}

// An omitted component reads as 0.
RGBAd readColor(const XmlNode& element)
{
    auto component = [&](const char* name) { return platform::doubleValue(element.attribute(QLatin1String(name))); };
    return {component("r"), component("g"), component("b"), component("a")};
}

// The name and depth of a root child that is not a group, as the system log shows it. Text and
// comments have no name; the root element is at depth 1.
QString skippedChildLine(const XmlNode& node)
{
    const QString name = node.isElement() ? node.name : QStringLiteral("(null)");
    return QStringLiteral("name:%1, level:2").arg(name);
}

} // namespace

EffectData& EffectData::sharedEffectData()
{
    // A function-local static gives creation under a lock, once, whichever thread asks first.
    static EffectData data;
    return data;
}

EffectData::EffectData()
{
    getEffectDataFromXml();
    getLightAndBorderDataFromXml();
}

void EffectData::saveTheLogInfo(const QString& text)
{
    saveMyLog(text);
}

bool EffectData::getEffectDataFromXml()
{
    return readCatalogue(kEffectFile, true);
}

bool EffectData::getLightAndBorderDataFromXml()
{
    return readCatalogue(kLightBorderFile, false);
}

// Messages go to the system log only: a line through saveTheLogInfo would ask for the catalogue that
// is being created and wait on its own initialisation.
bool EffectData::readCatalogue(const QString& fileName, bool effect)
{
    const QString path = platform::joinPath(platform::resourcesPath(), fileName);
    if (!QFile::exists(path))
        platform::systemLog(kFileError);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::systemLog(kFileError);
        return false;
    }
    platform::XmlDocument document;
    if (!document.read(file))
        return false;

    for (const XmlNode& child : document.root()->children) {
        if (!child.hasChildren()) {
            platform::systemLog(skippedChildLine(child));
            continue;
        }
        recursion(child, child.name, effect);
        // A group that holds no items makes no effect: every effect has at least one step.
        if (effect && !tempeffectarray_.empty())
            effectarray_.push_back(std::move(tempeffectarray_));
        tempeffectarray_.clear();
    }
    return true;
}

void EffectData::recursion(const XmlNode& group, const QString& ThemeName, bool effect)
{
    Q_UNUSED(ThemeName);
    for (const XmlNode& item : group.children) {
        if (!item.hasChildren())
            continue;
        EffectStepPtr step = readItem(item);
        if (effect)
            tempeffectarray_.push_back(std::move(step));
        else
            lightandborderarray_.push_back(std::move(step));
    }
}

EffectStepPtr EffectData::readItem(const XmlNode& item)
{
    auto step = std::make_shared<EffectStep>();
    for (const auto& attribute : item.attributes)
        step->setValue(effectkey::xmleffectname, attribute.second);

    for (const XmlNode& child : item.children) {
        if (!child.isElement())
            continue;
        const QString& name = child.name;
        if (isOneOf(name, kSingleValueElements)) {
            if (!child.attributes.isEmpty())
                step->setValue(name, child.attributes.first().second);
        } else if (name == effectkey::xmlarguments) {
            storeNamedAttributes(child, kArgumentKeys, *step);
        } else if (name == effectkey::xmlcolor1 || name == effectkey::xmlcolor2) {
            step->setColor(name, readColor(child));
        } else if (name == effectkey::xmlselected) {
            step->setSelected(false);
        } else if (step->isBorder() && name == effectkey::xmlframes) {
            storeNamedAttributes(child, effectkey::pieceSizeKeys, *step);
        } else if (step->isBorder() && name == effectkey::xmlframerule) {
            // By position: the attributes' names are free.
            if (child.attributes.size() > 0)
                step->setValue(effectkey::xmlframerule, child.attributes.at(0).second);
            if (child.attributes.size() > 1)
                step->setValue(effectkey::xmlframeresizeimage, child.attributes.at(1).second);
        }
    }
    return step;
}
