/*
 * Maps band types to and from the names used in template files, finds bands and objects by name
 * across all pages, and builds the starting template. The lookups below scan pages, bands and
 * objects in the order the template lists them.
 */
#include "ReportTemplate.h"

#include <array>

namespace {
// Pairs each band type with its file name. bandTypeName writes these names and bandTypeFromName
// reads them back, and both scan the table in order.
struct BandTypeName { ReportBandType type; const char *name; };
constexpr std::array<BandTypeName, 9> kBandTypeNames = {{
    {ReportBandType::ReportTitle, "ReportTitle"},
    {ReportBandType::PageHeader, "PageHeader"},
    {ReportBandType::ColumnHeader, "ColumnHeader"},
    {ReportBandType::GroupHeader, "GroupHeader"},
    {ReportBandType::MasterData, "MasterData"},
    {ReportBandType::GroupFooter, "GroupFooter"},
    {ReportBandType::Child, "Child"},
    {ReportBandType::Summary, "Summary"},
    {ReportBandType::PageFooter, "PageFooter"},
}};
} // namespace

QString bandTypeName(ReportBandType type)
{
    for (const auto &entry : kBandTypeNames)
        if (entry.type == type)
            return QString::fromLatin1(entry.name);
    // Only a value outside the table reaches this line, and it gets an empty name.
    return QString();
}

bool bandTypeFromName(const QString &name, ReportBandType *type)
{
    for (const auto &entry : kBandTypeNames) {
        // The match is exact and case-sensitive, so "masterdata" is no band type. Band and object
        // names below, in contrast, match case-insensitively.
        if (name == QLatin1String(entry.name)) {
            *type = entry.type;
            return true;
        }
    }
    // On failure *type is left as it was, and the file reader then reports the name as a bad
    // value.
    return false;
}

// The non-const finders iterate without const so that a shared list detaches
// before the caller writes through the pointer.
ReportBand *ReportTemplate::findBand(const QString &name)
{
    // Searches pages, then bands, in template order and returns the first match. If two bands
    // share a name, only the earlier one is found.
    for (ReportPage &page : pages)
        for (ReportBand &band : page.bands)
            if (band.name.compare(name, Qt::CaseInsensitive) == 0)
                return &band;
    return nullptr;
}

const ReportBand *ReportTemplate::findBand(const QString &name) const
{
    for (const ReportPage &page : pages)
        for (const ReportBand &band : page.bands)
            if (band.name.compare(name, Qt::CaseInsensitive) == 0)
                return &band;
    return nullptr;
}

ReportObject *ReportTemplate::findObject(const QString &name)
{
    for (ReportPage &page : pages)
        for (ReportBand &band : page.bands)
            for (ReportObject &object : band.objects)
                if (object.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &object;
    return nullptr;
}

const ReportObject *ReportTemplate::findObject(const QString &name) const
{
    for (const ReportPage &page : pages)
        for (const ReportBand &band : page.bands)
            for (const ReportObject &object : band.objects)
                if (object.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &object;
    return nullptr;
}

ReportTemplate ReportTemplate::blank()
{
    ReportTemplate result;
    // The page keeps ReportPage's default size and margins; only its name is set.
    ReportPage page;
    page.name = QStringLiteral("Page1");
    result.pages << page;
    return result;
}
