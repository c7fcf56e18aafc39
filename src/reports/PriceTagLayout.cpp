/*
 * Works out how price tags tile a sheet. It takes the first page that has a visible master data
 * band and subtracts the margins and the visible page header, column header and page footer bands
 * from the page height. It then fits whole tags into what is left, with the band's across count
 * per line.
 */
#include "PriceTagLayout.h"

#include "platform/report/ReportTemplate.h"

#include <cmath>

PriceTagLayout PriceTagLayout::of(const ReportTemplate &report)
{
    for (const ReportPage &page : report.pages) {
        const ReportBand *tag = nullptr;
        double reserved = 0; // page header, column header and footer, on every page
        for (const ReportBand &band : page.bands) {
            if (!band.visible)
                continue;
            if (band.type == ReportBandType::MasterData && !tag)
                tag = &band;
            else if (band.type == ReportBandType::PageHeader || band.type == ReportBandType::ColumnHeader
                     || band.type == ReportBandType::PageFooter)
                reserved += band.height;
        }
        if (!tag)
            continue;
        PriceTagLayout layout;
        const double room = page.height - page.topMargin - page.bottomMargin - reserved;
        // A tag of zero or negative height, or one taller than the room, gives the empty layout,
        // so the division below never runs by zero.
        if (tag->height <= 0 || room < tag->height)
            return layout;
        // E.g. room 270 and a tag 90 high give 270/90 = 3 lines, still 3 when the division lands a
        // hair under; with across 4 that is 12 tags a page.
        layout.across = tag->across;
        // A hair of tolerance: tags that fill the page exactly fit.
        layout.lines = int(std::floor(room / tag->height + 1e-6));
        return layout;
    }
    return PriceTagLayout();
}
