#pragma once

class ReportTemplate;

// How the price tags of a template share a sheet: the tag is the data band
// over "MasterDS", printed several across; as many lines of tags as fit
// between the page's margins, its header and its footer.
struct PriceTagLayout
{
    int across = 0;
    int lines = 0;
    int perPage() const { return across * lines; }

    // Of the first page holding a data band; nothing fits (perPage() 0) in a
    // template without one or with a tag higher than the page.
    static PriceTagLayout of(const ReportTemplate &report);
};
