/*
 * Lays out a compiled report template into pages of positioned items in millimetres, together with
 * exported table rows and warnings. Construction compiles the template: each template page becomes
 * a Layout whose sections pair a master data band with the group headers before it, footers and
 * child bands are linked, and every aggregate call in an expression gets its own Slot. run() then
 * makes one pass over all layouts, or two when any expression names TOTALPAGES: a counting pass
 * that only counts pages, then the real pass with that count. In a pass, renderSection walks data
 * rows, placing group footers and headers on key changes and feeding slots. placeBand moves the
 * shared cursor m_y and breaks pages through finishPage and startPage. Expressions call back into
 * fieldValue, nameValue and aggregateValue for their values.
 */
#include "ReportRenderer.h"

#include "ReportBarcode.h"
#include "ReportError.h"
#include "ReportTextLayout.h"
#include "ReportValue.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using MissingData = ReportMissingDataError;

// Trims the text and drops one pair of enclosing square brackets, so "[A > 1]" and "A > 1" parse
// the same; "  [A]  " gives "A", and "[]" gives an empty string, which callers treat as no
// expression.
QString stripBrackets(const QString &condition)
{
    const QString trimmed = condition.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// Caps how far a chain of child bands is followed when scopes are copied, heights are measured and
// bands are placed, so two bands naming each other as child stop after this many steps instead of
// recursing without end.
constexpr int kMaxChildDepth = 16;

} // namespace

// Compiling here means template errors throw ReportError from the constructor, before run() is
// ever called; m_input.report must not be null.
ReportRenderer::ReportRenderer(Input input)
    : m_input(std::move(input))
{
    compile();
}

ReportRenderer::~ReportRenderer() = default;

// ---------------------------------------------------------------- compiling

void ReportRenderer::compile()
{
    const ReportTemplate &report = *m_input.report;
    // One Layout per template page, at the same index. Layouts keep plain pointers to the
    // template's pages, bands and objects, so the template must stay alive and unchanged for as
    // long as the renderer is used.
    m_layouts.resize(size_t(report.pages.size()));
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        Layout &layout = m_layouts[size_t(p)];
        const ReportPage &page = report.pages.at(p);
        layout.page = &page;
        layout.bands.resize(size_t(page.bands.size()));
        // Upper-cased band name to index, so child names match regardless of case; if two bands
        // share a name, the later one wins.
        QHash<QString, int> byName;
        for (qsizetype i = 0; i < page.bands.size(); ++i) {
            layout.bands[size_t(i)].band = &page.bands.at(i);
            if (!page.bands.at(i).name.isEmpty())
                byName.insert(page.bands.at(i).name.toUpper(), int(i));
        }
        // Group headers seen since the last master data band, in template order; they become the
        // next section's levels, outermost first.
        std::vector<int> pending;
        // Lets a group footer placed anywhere on the page find the section and level of the header
        // it closes.
        QHash<QString, std::pair<int, int>> headerLevel; // header name -> (section, level)
        for (qsizetype i = 0; i < page.bands.size(); ++i) {
            const ReportBand &band = page.bands.at(i);
            // Only the first band of each single-use kind is kept; any later band of the same kind
            // is ignored.
            auto single = [&](int &slot) { if (slot < 0) slot = int(i); };
            switch (band.type) {
            case ReportBandType::ReportTitle: single(layout.title); break;
            case ReportBandType::PageHeader: single(layout.pageHeader); break;
            case ReportBandType::ColumnHeader: single(layout.columnHeader); break;
            case ReportBandType::Summary: single(layout.summary); break;
            case ReportBandType::PageFooter: single(layout.pageFooter); break;
            case ReportBandType::GroupHeader: pending.push_back(int(i)); break;
            // For bands GroupHeader "Region", GroupHeader "City", MasterData "Sales", the section
            // gets headers at levels 0 and 1, footers [-1, -1] until footers are found, and Sales
            // as its data band.
            case ReportBandType::MasterData: {
                Section section;
                section.headers = pending;
                section.footers.assign(pending.size(), -1);
                section.data = int(i);
                // Data sets are looked up by upper-cased name; a missing one stays null here, and
                // renderSection warns about it when the section is reached.
                section.dataSet = m_input.dataSets.value(band.dataSet.toUpper());
                for (size_t level = 0; level < pending.size(); ++level)
                    headerLevel.insert(page.bands.at(pending[level]).name.toUpper(),
                                       {int(layout.sections.size()), int(level)});
                layout.sections.push_back(section);
                pending.clear();
                break;
            }
            default: break;
            }
        }
        // Group headers after the last data band would have no rows to group, so the template is
        // rejected.
        if (!pending.empty())
            throw ReportError(QStringLiteral("Заголовок группы «%1» не стоит перед бэндом данных.")
                                  .arg(page.bands.at(pending.front()).name));
        std::vector<std::pair<int, std::pair<int, int>>> scopes(size_t(page.bands.size()), {-1, {0, 0}});
        for (qsizetype i = 0; i < page.bands.size(); ++i) {
            const ReportBand &band = page.bands.at(i);
            // A footer attaches to the header whose name equals its group, ignoring case; a second
            // footer for the same group replaces the first.
            if (band.type == ReportBandType::GroupFooter) {
                const auto it = headerLevel.constFind(band.group.toUpper());
                if (it == headerLevel.cend())
                    throw ReportError(QStringLiteral("Подвал группы «%1»: нет заголовка группы «%2».")
                                          .arg(band.name, band.group));
                layout.sections[size_t(it->first)].footers[size_t(it->second)] = int(i);
            }
            if (!band.child.isEmpty()) {
                const int child = byName.value(band.child.toUpper(), -1);
                // A child must name a band of type Child other than the band itself; anything else
                // is a template error.
                if (child < 0 || page.bands.at(child).type != ReportBandType::Child || child == int(i))
                    throw ReportError(QStringLiteral("Бэнд «%1»: нет дочернего бэнда «%2».").arg(band.name, band.child));
                layout.bands[size_t(i)].child = child;
            }
            // Cross bands get their column data set here; a null result is not an error at this
            // point, and layoutBand warns about it.
            if (band.isCross())
                layout.bands[size_t(i)].columns = m_input.dataSets.value(band.columnDataSet.toUpper());
        }
        // Where each band's totals run: group footers and headers over their
        // group, page header and footer over the page, the rest over the report.
        std::vector<int> section(size_t(page.bands.size()), -1);
        // Defaults: no section, report scope and level 0, which is what title, summary, column
        // header and bands outside any section keep.
        std::vector<Scope> scope(size_t(page.bands.size()), Scope::Report);
        std::vector<int> level(size_t(page.bands.size()), 0);
        for (size_t s = 0; s < layout.sections.size(); ++s) {
            const Section &sec = layout.sections[s];
            section[size_t(sec.data)] = int(s);
            for (size_t l = 0; l < sec.headers.size(); ++l) {
                // Both header and footer of a level get the group's section, scope and level; -1
                // marks a level without a footer.
                for (int b : {sec.headers[l], sec.footers[l]}) {
                    if (b < 0)
                        continue;
                    section[size_t(b)] = int(s);
                    scope[size_t(b)] = Scope::Group;
                    level[size_t(b)] = int(l);
                }
            }
        }
        // Page header and footer totals restart on each output page, since startPage resets Page
        // slots.
        for (int b : {layout.pageHeader, layout.pageFooter})
            if (b >= 0)
                scope[size_t(b)] = Scope::Page;
        // Each descendant takes the values of the band where the walk started, so in a chain A to
        // B to C both B and C end up with A's scope whatever order the bands stand in.
        for (size_t i = 0; i < layout.bands.size(); ++i) { // children share their parent's totals
            int b = int(i);
            for (int depth = 0; depth < kMaxChildDepth && layout.bands[size_t(b)].child >= 0; ++depth) {
                const int c = layout.bands[size_t(b)].child;
                section[size_t(c)] = section[i];
                scope[size_t(c)] = scope[i];
                level[size_t(c)] = level[i];
                b = c;
            }
        }
        for (size_t i = 0; i < layout.bands.size(); ++i)
            compileExpressions(layout, layout.bands[i], section[i], scope[i], level[i]);
    }
}

// Parses the group condition, compiles every visible object's text or picture expression, assigns
// each object a shared style index and registers its aggregates under the scope worked out in
// compile(). It also records whether any expression uses TOTALPAGES, which decides whether run()
// needs a counting pass.
void ReportRenderer::compileExpressions(Layout &layout, CompiledBand &band, int sectionIndex, Scope scope, int level)
{
    const ReportBand &source = *band.band;
    if (source.type == ReportBandType::GroupHeader) {
        const QString text = stripBrackets(source.condition);
        try {
            if (!text.isEmpty())
                band.condition = ReportExpression::parse(text);
        } catch (const ReportError &e) {
            throw ReportError(QStringLiteral("Ошибка в условии группы «%1» бэнда «%2»: %3")
                                  .arg(source.condition, source.name, e.message()));
        }
        // An empty condition registers nothing, since registerAggregates returns early on empty
        // expressions.
        registerAggregates(layout, band.condition, sectionIndex, scope, level);
        if (band.condition.names().contains(QStringLiteral("TOTALPAGES")))
            m_usesTotalPages = true;
    }
    band.objects.reserve(size_t(source.objects.size()));
    for (const ReportObject &object : source.objects) {
        // Hidden objects are dropped at compile time, so they are never evaluated, measured or
        // exported.
        if (!object.visible)
            continue;
        CompiledObject compiled;
        compiled.object = &object;
        // Objects in a cross band are sorted by x: with columnX 40 and columnWidth 20, x = 30 is
        // Left, x = 40 and x = 59.9 are PerColumn and repeat for each column, x = 60 is Right. The
        // 1e-6 tolerance puts an object starting exactly on the edge on the later side.
        if (source.isCross()) {
            if (object.rect.x() < source.columnX - 1e-6)
                compiled.part = ColumnPart::Left;
            else if (object.rect.x() < source.columnX + source.columnWidth - 1e-6)
                compiled.part = ColumnPart::PerColumn;
            else
                compiled.part = ColumnPart::Right;
        }
        // Identical styles share one index into m_styles, which is copied into each pass's output,
        // so output items refer to styles by index rather than carrying them.
        RenderedStyle style;
        style.font = object.font;
        style.color = object.color;
        style.fill = object.fill;
        style.frame = object.frame;
        style.hAlign = object.hAlign;
        style.lineWidth = object.lineWidth;
        const int found = int(m_styles.indexOf(style));
        compiled.style = found >= 0 ? found : int(m_styles.size());
        if (found < 0)
            m_styles << style;
        try {
            // Text and barcodes both take their data from a text template; the format is checked
            // now so a bad format fails at compile time, not in the middle of a run. A picture
            // with non-blank text reads its image from an expression, otherwise from its file.
            if (object.type == ReportObjectType::Text || object.type == ReportObjectType::Barcode) {
                compiled.text = ReportTextTemplate::compile(object.text);
                ReportTextTemplate::checkFormat(object.format);
            } else if (object.type == ReportObjectType::Picture && !object.text.trimmed().isEmpty()) {
                compiled.picture = ReportExpression::parse(stripBrackets(object.text));
            }
        } catch (const ReportError &e) {
            throw ReportError(QStringLiteral("Ошибка в объекте «%1» бэнда «%2»: %3").arg(object.name, source.name, e.message()));
        }
        band.objects.push_back(std::move(compiled));
    }
    // Aggregates are registered only after the object sits in band.objects: each slot keeps a
    // pointer to its expression, and pointing into the local before the move would leave that
    // pointer dangling. The earlier reserve keeps the vector from reallocating.
    for (CompiledObject &compiled : band.objects) {
        for (ReportTextTemplate::Part &part : compiled.text.parts()) {
            registerAggregates(layout, part.expression, sectionIndex, scope, level);
            if (part.expression.names().contains(QStringLiteral("TOTALPAGES")))
                m_usesTotalPages = true;
        }
        registerAggregates(layout, compiled.picture, sectionIndex, scope, level);
    }
}

// Creates one Slot per aggregate call and writes the slot's index back into the aggregate, so
// evaluating the expression later can ask aggregateValue for it. The slot keeps the expression and
// argument index for accumulate, and the scope, section and level that resetSlots uses.
void ReportRenderer::registerAggregates(const Layout &layout, ReportExpression &expression, int sectionIndex,
                                        Scope scope, int level)
{
    if (expression.isEmpty())
        return;
    std::vector<ReportExpression::Aggregate> &aggregates = expression.aggregates();
    for (size_t i = 0; i < aggregates.size(); ++i) {
        ReportExpression::Aggregate &aggregate = aggregates[i];
        auto slot = std::make_unique<Slot>();
        slot->expression = &expression;
        slot->index = int(i);
        slot->function = aggregate.function;
        slot->scope = scope;
        slot->level = level;
        slot->section = sectionIndex;
        // Which rows feed the total, in this order: the data set of a section whose data band has
        // the named band name (ignoring case; with no match the slot stays null and never
        // accumulates), a named data set, the band's own section, or else the page's first
        // section, which covers title and summary.
        if (!aggregate.band.isEmpty()) {
            for (const Section &section : layout.sections)
                if (layout.bands[size_t(section.data)].band->name.compare(aggregate.band, Qt::CaseInsensitive) == 0)
                    slot->dataSet = section.dataSet;
        } else if (!aggregate.dataSet.isEmpty()) {
            slot->dataSet = m_input.dataSets.value(aggregate.dataSet.toUpper());
        } else if (sectionIndex >= 0) {
            slot->dataSet = layout.sections[size_t(sectionIndex)].dataSet;
        } else if (!layout.sections.empty()) {
            slot->dataSet = layout.sections.front().dataSet;
        }
        aggregate.slot = int(m_slots.size());
        m_slots.push_back(std::move(slot));
    }
}

// ---------------------------------------------------------------- running

RenderedReport ReportRenderer::run()
{
    // Without TOTALPAGES a single pass is enough.
    if (!m_usesTotalPages)
        return pass(0);
    // The first pass only counts the pages: nothing of it is kept.
    m_counting = true;
    pass(0);
    m_counting = false;
    return pass(m_pagesCounted);
}

// Resets every piece of per-pass state, so the real pass after a counting pass starts from exactly
// the same point and makes the same page breaks.
RenderedReport ReportRenderer::pass(int totalPages)
{
    m_out = RenderedReport();
    m_pagesCounted = 0;
    m_out.styles = m_styles;
    m_pageNumber = 0;
    m_totalPages = totalPages;
    m_columnHeaderExported = false;
    m_warningKeys.clear();
    resetSlots(Scope::Report);
    resetSlots(Scope::Page);
    resetSlots(Scope::Group);
    for (const Layout &layout : m_layouts)
        renderPage(layout);
    // The output is moved out; the next pass assigns a fresh one before using it.
    return std::move(m_out);
}

// Clears the totals of one scope. For Group with a non-negative section, only that section's slots
// at fromLevel or deeper are cleared, so with Region at level 0 and City at level 1 a new city
// clears only City totals while a new region clears both. With a negative section every Group slot
// is cleared.
void ReportRenderer::resetSlots(Scope scope, int section, int fromLevel)
{
    for (auto &slot : m_slots) {
        if (slot->scope != scope)
            continue;
        if (scope == Scope::Group && section >= 0 && (slot->section != section || slot->level < fromLevel))
            continue;
        slot->sum = Decimal();
        slot->count = 0;
        slot->min = slot->max = QVariant();
    }
}

// Adds the current row to each slot fed by this data set; pageScope picks either the page slots or
// all the others. renderSection calls it for the others before placing the data band, so that band
// already sees its own row, and for page slots after, so a row that pushed the band onto a new
// page counts on that page.
void ReportRenderer::accumulate(DataSet *dataSet, bool pageScope)
{
    for (auto &slotPtr : m_slots) {
        Slot &slot = *slotPtr;
        if (slot.dataSet != dataSet || (slot.scope == Scope::Page) != pageScope)
            continue;
        QVariant value;
        try {
            value = slot.expression->evaluateAggregateArgument(slot.index, *this);
        } catch (const MissingData &e) {
            warn(e.message());
            continue;
        } catch (const ReportError &e) {
            throw ReportError(QStringLiteral("Ошибка в выражении «%1»: %2").arg(slot.expression->text(), e.message()));
        }
        // A null value counts for nothing, so COUNT counts non-null values and AVG divides by that
        // count.
        if (!value.isValid())
            continue;
        ++slot.count;
        // Only SUM and AVG add up values; MIN and MAX keep the extreme under ReportValue::compare;
        // COUNT needs only the counter above.
        if (slot.function == QLatin1String("SUM") || slot.function == QLatin1String("AVG")) {
            try {
                slot.sum += ReportValue::toDecimal(value);
            } catch (const DecimalError &e) {
                throw ReportError(QStringLiteral("Ошибка в выражении «%1»: %2").arg(slot.expression->text(), QString::fromUtf8(e.what())));
            } catch (const ReportError &e) {
                throw ReportError(QStringLiteral("Ошибка в выражении «%1»: %2").arg(slot.expression->text(), e.message()));
            }
        } else if (slot.function == QLatin1String("MIN")) {
            if (!slot.min.isValid() || ReportValue::compare(value, slot.min) < 0)
                slot.min = value;
        } else if (slot.function == QLatin1String("MAX")) {
            if (!slot.max.isValid() || ReportValue::compare(value, slot.max) > 0)
                slot.max = value;
        }
    }
}

// Turns a slot's running state into its result. SUM with no rows is a zero Decimal, AVG with no
// rows is null, and AVG keeps at least two decimals: a sum of 10 over 4 rows gives 2.50. Any other
// function name returns the maximum.
QVariant ReportRenderer::aggregateValue(int slotIndex)
{
    const Slot &slot = *m_slots.at(size_t(slotIndex));
    if (slot.function == QLatin1String("SUM"))
        return QVariant::fromValue(slot.sum);
    if (slot.function == QLatin1String("COUNT"))
        return QVariant::fromValue(Decimal(slot.count));
    if (slot.function == QLatin1String("AVG")) {
        if (slot.count == 0)
            return QVariant();
        return QVariant::fromValue(Decimal::divide(slot.sum, Decimal(slot.count), qMax(slot.sum.scale(), 2)));
    }
    return slot.function == QLatin1String("MIN") ? slot.min : slot.max;
}

// One template page may produce many output pages. Its sections print in order, the summary
// follows the last one, and m_left makes every object's x count from the page's left margin.
void ReportRenderer::renderPage(const Layout &layout)
{
    m_firstPageOfLayout = true;
    m_left = layout.page->leftMargin;
    startPage(layout);
    for (size_t s = 0; s < layout.sections.size(); ++s)
        renderSection(layout, int(s));
    if (layout.summary >= 0)
        placeBand(layout, layout.summary);
    finishPage(layout);
}

// Keys match at a level only if they match at that level and all outer ones; both lists must hold
// more than level entries.
bool ReportRenderer::sameKey(const QVariantList &a, const QVariantList &b, int level) const
{
    for (int l = 0; l <= level; ++l)
        if (a.at(l).isValid() != b.at(l).isValid() || ReportValue::compare(a.at(l), b.at(l)) != 0)
            return false;
    return true;
}

// Prints one section: group keys are computed for all rows first, then for each row the footers of
// closed groups, the headers of new groups and the data band are placed, and after the last row
// the remaining footers close.
void ReportRenderer::renderSection(const Layout &layout, int sectionIndex)
{
    const Section &section = layout.sections[size_t(sectionIndex)];
    const ReportBand &dataBand = *layout.bands[size_t(section.data)].band;
    DataSet *ds = section.dataSet;
    if (!dataBand.visible)
        return;
    if (!ds) {
        warn(QStringLiteral("Бэнд «%1»: набор данных «%2» не подключен.").arg(dataBand.name, dataBand.dataSet));
        return;
    }
    // An inactive or empty data set prints nothing for the section, not even its group headers or
    // footers.
    if (!ds->isActive() || ds->isEmpty())
        return;
    const int rows = ds->rowCount();
    const int groups = int(section.headers.size());
    // Keys for every row are worked out up front, so change detection and the look-ahead in
    // measureGroup compare stored values instead of evaluating conditions again. A missing field
    // gives a null key part plus a warning.
    std::vector<QVariantList> keys(static_cast<size_t>(rows));
    if (groups > 0) {
        for (int r = 0; r < rows; ++r) {
            ds->moveTo(r);
            QVariantList key;
            for (int level = 0; level < groups; ++level) {
                const CompiledBand &header = layout.bands[size_t(section.headers[size_t(level)])];
                try {
                    key << header.condition.evaluate(*this);
                } catch (const MissingData &e) {
                    warn(QStringLiteral("Бэнд «%1»: %2.").arg(header.band->name, e.message()));
                    key << QVariant();
                } catch (const ReportError &e) {
                    throw ReportError(QStringLiteral("Ошибка в условии группы «%1» бэнда «%2»: %3")
                                          .arg(header.condition.text(), header.band->name, e.message()));
                }
            }
            keys[size_t(r)] = key;
        }
    }
    // LINE and the across position restart with each section.
    m_line = 0;
    m_acrossSlot = 0;
    for (int r = 0; r < rows; ++r) {
        // changed is the outermost level whose key differs from the previous row; groups means
        // nothing changed, and the first row keeps 0 so all headers open. With keys (North, A)
        // then (North, B), changed is 1: the City footer and header print, but not Region's.
        int changed = 0;
        if (r > 0) {
            changed = groups;
            for (int level = 0; level < groups; ++level) {
                if (!sameKey(keys[size_t(r)], keys[size_t(r - 1)], level)) {
                    changed = level;
                    break;
                }
            }
            if (changed < groups) {
                // Footers print with the previous row current, so their fields show the group that
                // just closed, innermost level first.
                ds->moveTo(r - 1);
                for (int level = groups - 1; level >= changed; --level)
                    if (section.footers[size_t(level)] >= 0)
                        placeBand(layout, section.footers[size_t(level)]);
            }
        }
        ds->moveTo(r);
        for (int level = changed; level < groups; ++level) {
            const int headerIndex = section.headers[size_t(level)];
            const ReportBand &header = *layout.bands[size_t(headerIndex)].band;
            const bool pageHasContent = m_y > m_contentTop + 1e-6;
            // A group that asks for a new page gets one only when something is already on this
            // page and it is not the first row, so no empty page is left at the start.
            if (header.visible && header.startNewPage && pageHasContent && r > 0)
                newPage(layout);
            else if (header.visible && header.keepTogether && pageHasContent) {
                const double height = measureGroup(layout, section, level, r, keys);
                ds->moveTo(r);
                if (m_y + height > contentBottom(layout) + 1e-6 && height <= contentBottom(layout) - m_contentTop)
                    newPage(layout);
            }
            // Totals of this level and inner ones restart before the header prints.
            resetSlots(Scope::Group, sectionIndex, level);
            placeBand(layout, headerIndex);
            // LINE counts rows inside the innermost group and is bumped before the data band, so
            // the first row of each group shows 1.
            if (level == groups - 1)
                m_line = 0;
        }
        ++m_line;
        accumulate(ds, false);
        placeBand(layout, section.data);
        accumulate(ds, true);
    }
    // After the last row the cursor stays on it, so closing footers show its fields.
    ds->moveTo(rows - 1);
    for (int level = groups - 1; level >= 0; --level)
        if (section.footers[size_t(level)] >= 0)
            placeBand(layout, section.footers[size_t(level)]);
}

// Adds up the height a group will take, from firstRow while the key at level stays the same, by
// replaying renderSection's choice of footers and headers with band heights only and no page
// breaks. m_measuring suppresses warnings during it. firstRow must be a valid row; the cursor is
// left on the group's last row.
double ReportRenderer::measureGroup(const Layout &layout, const Section &section, int level, int firstRow,
                                    const std::vector<QVariantList> &keys)
{
    m_measuring = true;
    DataSet *ds = section.dataSet;
    const int groups = int(section.headers.size());
    double height = 0;
    int r = firstRow;
    for (; r < ds->rowCount() && sameKey(keys[size_t(r)], keys[size_t(firstRow)], level); ++r) {
        int changed = level;
        if (r > firstRow) {
            changed = groups;
            for (int l = level + 1; l < groups; ++l) {
                if (!sameKey(keys[size_t(r)], keys[size_t(r - 1)], l)) {
                    changed = l;
                    break;
                }
            }
            ds->moveTo(r - 1);
            for (int l = groups - 1; l >= changed; --l)
                if (section.footers[size_t(l)] >= 0)
                    height += bandHeight(layout, section.footers[size_t(l)]);
        }
        ds->moveTo(r);
        for (int l = changed; l < groups; ++l)
            height += bandHeight(layout, section.headers[size_t(l)]);
        height += bandHeight(layout, section.data);
    }
    ds->moveTo(r - 1);
    for (int l = groups - 1; l >= level; --l)
        if (section.footers[size_t(l)] >= 0)
            height += bandHeight(layout, section.footers[size_t(l)]);
    m_measuring = false;
    return height;
}

// Height of a band and its visible child chain, laid out in measure-only mode so no items are
// built; a hidden band counts as 0 and hides its children as well, just as placeBand skips them.
double ReportRenderer::bandHeight(const Layout &layout, int bandIndex, int depth)
{
    const CompiledBand &band = layout.bands[size_t(bandIndex)];
    if (!band.band->visible)
        return 0;
    double height = layoutBand(band, true).height;
    if (band.child >= 0 && depth < kMaxChildDepth)
        height += bandHeight(layout, band.child, depth + 1);
    return height;
}

// ---------------------------------------------------------------- pages

double ReportRenderer::contentBottom(const Layout &layout) const
{
    // Space for the page footer is reserved only when it will print on this page: with a 297 mm
    // page, a 10 mm bottom margin and a 15 mm footer, content may reach 272 mm.
    double bottom = layout.page->height - layout.page->bottomMargin;
    if (layout.pageFooter >= 0) {
        const ReportBand &footer = *layout.bands[size_t(layout.pageFooter)].band;
        if (footer.visible && (footer.printOnFirstPage || !m_firstPageOfLayout))
            bottom -= footer.height;
    }
    return bottom;
}

void ReportRenderer::startPage(const Layout &layout)
{
    // Page totals restart here, before any band of the new page is laid out.
    ++m_pageNumber;
    m_page = RenderedPage();
    m_page.width = layout.page->width;
    m_page.height = layout.page->height;
    m_page.landscape = layout.page->landscape;
    m_pageOpen = true;
    resetSlots(Scope::Page);
    m_acrossSlot = 0;
    m_y = layout.page->topMargin;
    m_contentTop = m_y;
    // Order on a new page: page header at the top margin without exporting a row, then the title
    // on the first page of the layout only, then the column header on every page, whose row is
    // exported only once per pass.
    if (layout.pageHeader >= 0) {
        const ReportBand &header = *layout.bands[size_t(layout.pageHeader)].band;
        if (header.printOnFirstPage || !m_firstPageOfLayout)
            placeBand(layout, layout.pageHeader, false);
    }
    if (m_firstPageOfLayout && layout.title >= 0)
        placeBand(layout, layout.title);
    if (layout.columnHeader >= 0) {
        placeBand(layout, layout.columnHeader, !m_columnHeaderExported);
        m_columnHeaderExported = true;
    }
    // Content top is taken after the fixed bands, so the break checks only count a page as having
    // content once something else is on it.
    m_contentTop = m_y;
}

// Closes the current page: the footer is pinned to the bottom margin, measured by its template
// height rather than by m_y, then the page is counted or stored. Calling it with no page open does
// nothing, and after the first page of a layout closes, headers and footers print whatever
// printOnFirstPage says.
void ReportRenderer::finishPage(const Layout &layout)
{
    if (!m_pageOpen)
        return;
    if (layout.pageFooter >= 0) {
        const CompiledBand &footer = layout.bands[size_t(layout.pageFooter)];
        if (footer.band->visible && (footer.band->printOnFirstPage || !m_firstPageOfLayout)) {
            BandInstance instance = layoutBand(footer, false);
            placeInstance(instance, layout.page->height - layout.page->bottomMargin - footer.band->height, false);
        }
    }
    if (m_counting)
        ++m_pagesCounted;
    else
        m_out.pages << std::move(m_page);
    m_page = RenderedPage();
    m_pageOpen = false;
    m_firstPageOfLayout = false;
}

void ReportRenderer::newPage(const Layout &layout)
{
    finishPage(layout);
    startPage(layout);
}

// Places a band at the cursor, breaking the page first when it would cross the content bottom,
// then places its child chain below it. Master data printed across several columns is handed to
// placeAcross.
void ReportRenderer::placeBand(const Layout &layout, int bandIndex, bool exportRow, int depth)
{
    const CompiledBand &band = layout.bands[size_t(bandIndex)];
    if (!band.band->visible)
        return;
    BandInstance instance = layoutBand(band, false);
    if (band.band->type == ReportBandType::MasterData && band.band->across > 1) {
        placeAcross(layout, band, instance, exportRow);
        return;
    }
    m_acrossSlot = 0; // any other band ends a line of bands printed across
    const bool pageBand = band.band->type == ReportBandType::PageHeader
        || band.band->type == ReportBandType::ColumnHeader;
    // The break is skipped on a page that holds only its fixed bands, so a band taller than the
    // whole page prints and overflows instead of opening new pages forever. Page and column
    // headers never trigger a break.
    if (!pageBand && m_y + instance.height > contentBottom(layout) + 1e-6 && m_y > m_contentTop + 1e-6) {
        newPage(layout);
        // The band is laid out again because PAGE and page totals changed with the new page.
        instance = layoutBand(band, false); // the page number may have changed
    }
    placeInstance(instance, m_y, exportRow);
    m_y += instance.height;
    if (band.child >= 0 && depth < kMaxChildDepth)
        placeBand(layout, band.child, exportRow, depth + 1);
}

// Puts master data rows side by side in equal slots across the usable width: with a 210 mm page,
// margins of 10 mm and across 3, each slot is 63.33 mm and the third row sits 126.67 mm right of
// the first. Rows of one line share m_acrossTop, and m_y follows the tallest row so the next band
// starts below it.
void ReportRenderer::placeAcross(const Layout &layout, const CompiledBand &band, BandInstance &instance, bool exportRow)
{
    const ReportPage &page = *layout.page;
    const double slotWidth = (page.width - page.leftMargin - page.rightMargin) / band.band->across;
    // A row that grew too high to stand beside the others starts a line of its own.
    if (m_acrossSlot > 0 && m_acrossTop + instance.height > contentBottom(layout) + 1e-6)
        m_acrossSlot = 0;
    // Only the first row of a line can break the page; the rest of the line reuses its top.
    if (m_acrossSlot == 0) {
        if (m_y + instance.height > contentBottom(layout) + 1e-6 && m_y > m_contentTop + 1e-6) {
            newPage(layout);
            instance = layoutBand(band, false); // the page number may have changed
        }
        m_acrossTop = m_y;
    }
    placeInstance(instance, m_acrossTop, exportRow, m_acrossSlot * slotWidth);
    m_y = qMax(m_y, m_acrossTop + instance.height);
    // After the last slot the next row starts a new line.
    m_acrossSlot = (m_acrossSlot + 1) % band.band->across;
}

// Moves band-relative items to page coordinates and onto the current page; items are moved out, so
// an instance can be placed only once. A row is exported only in the real pass and only if the
// band produced cells.
void ReportRenderer::placeInstance(BandInstance &instance, double top, bool exportRow, double left)
{
    for (RenderedItem &item : instance.items) {
        item.rect.translate(left, top);
        for (QRectF &bar : item.bars)
            bar.translate(left, top);
        m_page.items << std::move(item);
    }
    if (exportRow && !m_counting && !instance.row.cells.isEmpty())
        m_out.rows << std::move(instance.row);
}

// ---------------------------------------------------------------- bands and objects

ReportRenderer::BandInstance ReportRenderer::layoutBand(const CompiledBand &band, bool measureOnly)
{
    BandInstance instance;
    instance.row.band = band.band->name;
    instance.row.bandType = band.band->type;
    QList<std::pair<double, RenderedCell>> cells;
    // A missing or inactive column data set means no columns, so objects in the per-column part
    // print nothing.
    const int columns = band.columns && band.columns->isActive() ? band.columns->rowCount() : 0;
    if (band.band->isCross() && !band.columns && !m_measuring)
        warn(QStringLiteral("Бэнд «%1»: набор данных колонок «%2» не подключен.")
                 .arg(band.band->name, band.band->columnDataSet));
    for (const CompiledObject &object : band.objects) {
        switch (object.part) {
        case ColumnPart::Left:
            layoutObject(band, object, 0, instance, measureOnly, cells);
            break;
        case ColumnPart::PerColumn:
            for (int c = 0; c < columns; ++c) {
                band.columns->moveTo(c);
                layoutObject(band, object, c * band.band->columnWidth, instance, measureOnly, cells);
            }
            break;
        case ColumnPart::Right:
            layoutObject(band, object, (columns - 1) * band.band->columnWidth, instance, measureOnly, cells);
            break;
        }
    }
    // The band is at least its template height and grows to its lowest object, including text that
    // stretched.
    double height = band.band->height;
    for (const RenderedItem &item : instance.items)
        height = qMax(height, item.rect.bottom());
    instance.height = qMax(height, instance.height);
    // Objects that take the band's height, now that it is known.
    for (const auto &[index, vAlign] : instance.bandStretch) {
        RenderedItem &item = instance.items[index];
        item.rect.setHeight(instance.height - item.rect.top());
        if (item.kind != RenderedItem::Kind::Text)
            continue;
        const double textHeight = item.lines.size() * item.lineHeight;
        if (vAlign == ReportVAlign::Center)
            item.textTop = (item.rect.height() - textHeight) / 2;
        else if (vAlign == ReportVAlign::Bottom)
            item.textTop = item.rect.height() - ReportTextLayout::PaddingY - textHeight;
    }
    // Cells are ordered by the key built in layoutObject; the stable sort keeps template order for
    // equal keys.
    std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &cell : cells)
        instance.row.cells << std::move(cell.second);
    return instance;
}

// Evaluates and lays out one object at xShift from its template position, adds its item to the
// instance and its cell to the exported row, and raises the instance height to the object's
// bottom.
void ReportRenderer::layoutObject(const CompiledBand &band, const CompiledObject &compiled, double xShift,
                                  BandInstance &instance, bool measureOnly,
                                  QList<std::pair<double, RenderedCell>> &cells)
{
    const ReportObject &object = *compiled.object;
    // Objects keep their y relative to the band; x gets the column shift and the page's left
    // margin.
    const QRectF rect = object.rect.translated(xShift + m_left, 0);
    auto fail = [&](const ReportError &e) -> ReportError {
        return ReportError(QStringLiteral("Ошибка в объекте «%1» бэнда «%2»: %3").arg(object.name, band.band->name, e.message()));
    };
    // single receives the typed value when the text is one expression, so the exported cell keeps
    // that value. A missing field warns and returns the error's placeholder text rather than
    // stopping the run.
    auto evaluateText = [&](QVariant *single) -> QString {
        try {
            return compiled.text.evaluate(*this, object.format, single);
        } catch (const MissingData &e) {
            warn(QStringLiteral("Объект «%1»: %2.").arg(object.name, e.message()));
            if (single)
                *single = QVariant();
            return e.cellText();
        } catch (const ReportError &e) {
            throw fail(e);
        } catch (const DecimalError &e) {
            throw fail(ReportError(QString::fromUtf8(e.what())));
        }
    };
    switch (object.type) {
    case ReportObjectType::Text: {
        QVariant single;
        const QString text = evaluateText(compiled.text.isSingleExpression() ? &single : nullptr);
        const double innerWidth = rect.width() - 2 * ReportTextLayout::PaddingX;
        // Text is wrapped to the box width less padding on both sides.
        QStringList lines = ReportTextLayout::wrap(text, object.font, innerWidth, object.wordWrap);
        const double lineHeight = ReportTextLayout::lineHeight(object.font);
        const double textHeight = lines.size() * lineHeight;
        QRectF itemRect = rect;
        // Both stretching modes grow to the wrapped text, so no row clips a long
        // text; "band" then also takes the band's final height.
        if (object.stretch != ReportStretch::None && textHeight + 2 * ReportTextLayout::PaddingY > rect.height())
            itemRect.setHeight(textHeight + 2 * ReportTextLayout::PaddingY);
        instance.height = qMax(instance.height, itemRect.bottom());
        // The key orders cells left to right and, at equal x, top to bottom: x 20 with y 5 gives
        // 20.0005, which sorts after x 20 with y 0.
        cells << std::pair<double, RenderedCell>(rect.x() + rect.y() / 10000.0, RenderedCell{text, single, rect.x()});
        if (measureOnly)
            return;
        RenderedItem item;
        item.kind = RenderedItem::Kind::Text;
        item.style = compiled.style;
        item.rect = itemRect;
        item.lines = std::move(lines);
        item.lineHeight = lineHeight;
        switch (object.vAlign) {
        case ReportVAlign::Top: item.textTop = ReportTextLayout::PaddingY; break;
        case ReportVAlign::Center: item.textTop = (itemRect.height() - textHeight) / 2; break;
        case ReportVAlign::Bottom: item.textTop = itemRect.height() - ReportTextLayout::PaddingY - textHeight; break;
        }
        if (object.stretch == ReportStretch::Band)
            instance.bandStretch.emplace_back(int(instance.items.size()), object.vAlign);
        instance.items << std::move(item);
        return;
    }
    case ReportObjectType::Line:
    case ReportObjectType::Rect: {
        instance.height = qMax(instance.height, rect.bottom());
        if (measureOnly)
            return;
        RenderedItem item;
        item.kind = object.type == ReportObjectType::Line ? RenderedItem::Kind::Line : RenderedItem::Kind::Rect;
        item.style = compiled.style;
        item.rect = rect;
        if (object.stretch == ReportStretch::Band)
            instance.bandStretch.emplace_back(int(instance.items.size()), object.vAlign);
        instance.items << std::move(item);
        return;
    }
    case ReportObjectType::Picture: {
        instance.height = qMax(instance.height, rect.bottom());
        if (measureOnly)
            return;
        // A picture that cannot be had prints nothing but still takes its template height.
        const QImage image = pictureFor(band, compiled);
        if (image.isNull())
            return;
        QRectF target = rect;
        // Fit scales the image into the box keeping its aspect ratio and centres it: a square
        // image in a 40 by 20 box becomes 20 by 20, moved 10 mm right.
        if (object.pictureScale == ReportPictureScale::Fit && image.width() > 0 && image.height() > 0) {
            const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            target = QRectF(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2,
                            size.width(), size.height());
        }
        RenderedItem item;
        item.kind = RenderedItem::Kind::Image;
        item.style = compiled.style;
        item.rect = target;
        item.image = image;
        instance.items << std::move(item);
        return;
    }
    case ReportObjectType::Barcode: {
        instance.height = qMax(instance.height, rect.bottom());
        const QString data = evaluateText(nullptr);
        // No data prints nothing, as an empty field does in a text: goods
        // without a barcode get none.
        if (measureOnly || data.trimmed().isEmpty())
            return;
        // A barcode that cannot be built warns and prints a bracketed message with the error in
        // the object's place.
        const ReportBarcode barcode(object.barcode, data, rect, object.showText);
        if (!barcode.isValid()) {
            warn(QStringLiteral("Объект «%1»: штрихкод «%2» не построен: %3.").arg(object.name, data, barcode.error()));
            RenderedItem item;
            item.kind = RenderedItem::Kind::Text;
            item.style = compiled.style;
            item.rect = rect;
            item.lines = QStringList{QStringLiteral("[штрихкод: %1]").arg(barcode.error())};
            item.lineHeight = ReportTextLayout::lineHeight(object.font);
            item.textTop = ReportTextLayout::PaddingY;
            instance.items << std::move(item);
            return;
        }
        RenderedItem bars;
        bars.kind = RenderedItem::Kind::Bars;
        bars.style = compiled.style;
        bars.rect = rect;
        bars.bars = barcode.bars();
        bars.data = data;
        instance.items << std::move(bars);
        // Each human-readable text under the bars gets the object's style with the barcode's font
        // size, centred, without fill or frame, added to the output's styles.
        for (const ReportBarcode::Text &text : barcode.texts()) {
            RenderedStyle style = m_out.styles.at(compiled.style);
            style.font.size = text.fontSize;
            style.fill = QColor();
            style.frame = ReportFrame();
            style.hAlign = ReportHAlign::Center;
            RenderedItem item;
            item.kind = RenderedItem::Kind::Text;
            item.style = m_out.addStyle(style);
            item.rect = text.rect;
            item.lines = QStringList{text.text};
            item.lineHeight = text.rect.height();
            item.textTop = 0;
            instance.items << std::move(item);
        }
        return;
    }
    }
}

// Gets an object's image. An expression must give non-empty bytes that QImage can decode; anything
// else gives a null image. A file name is resolved against the template folder and cached by
// absolute path, failures included, so each file is read once for the renderer's lifetime.
QImage ReportRenderer::pictureFor(const CompiledBand &band, const CompiledObject &compiled)
{
    const ReportObject &object = *compiled.object;
    if (!compiled.picture.isEmpty()) {
        QVariant value;
        try {
            value = compiled.picture.evaluate(*this);
        } catch (const MissingData &e) {
            warn(QStringLiteral("Объект «%1»: %2.").arg(object.name, e.message()));
            return QImage();
        } catch (const ReportError &e) {
            throw ReportError(QStringLiteral("Ошибка в объекте «%1» бэнда «%2»: %3").arg(object.name, band.band->name, e.message()));
        }
        if (value.metaType().id() != QMetaType::QByteArray || value.toByteArray().isEmpty())
            return QImage();
        const QImage image = QImage::fromData(value.toByteArray());
        if (image.isNull())
            warn(QStringLiteral("Объект «%1»: рисунок не удалось прочитать.").arg(object.name));
        return image;
    }
    if (object.file.isEmpty())
        return QImage();
    const QString path = QDir(m_input.templateFolder).absoluteFilePath(object.file);
    auto it = m_fileImages.constFind(path);
    if (it != m_fileImages.cend())
        return *it;
    const QImage image(path);
    if (image.isNull())
        warn(QStringLiteral("Объект «%1»: не удалось прочитать рисунок «%2».").arg(object.name, QDir::toNativeSeparators(path)));
    m_fileImages.insert(path, image);
    return image;
}

// Warnings are dropped while measuring, and a repeated message is kept only once, so a missing
// field warns once per pass rather than once per row.
void ReportRenderer::warn(const QString &message)
{
    if (m_measuring || m_out.warnings.contains(message))
        return;
    m_out.warnings << message;
}

// ---------------------------------------------------------------- values

QVariant ReportRenderer::fieldValue(const QString &dataSetName, const QString &fieldName)
{
    // The unit separator keeps "A" with "BC" apart from "AB" with "C".
    const QString key = dataSetName.toUpper() + QLatin1Char('\x1f') + fieldName.toUpper();
    DataSet *ds = m_input.dataSets.value(dataSetName.toUpper());
    const QString cellText = QStringLiteral("[нет поля %1.\"%2\"]").arg(dataSetName, fieldName);
    if (!ds)
        throw MissingData(QStringLiteral("набор данных «%1» не подключен (поле «%2»)").arg(dataSetName, fieldName), cellText);
    // A cached field is reused only while it still belongs to the data set now registered under
    // that name.
    Field *field = m_fieldCache.value(key);
    if (!field || field->dataSet() != ds) {
        field = ds->findField(fieldName);
        if (!field)
            throw MissingData(QStringLiteral("в наборе данных «%1» нет поля «%2»").arg(dataSetName, fieldName), cellText);
        m_fieldCache.insert(key, field);
    }
    // An inactive or empty data set gives null rather than an error, as does a failing field read.
    if (!ds->isActive() || ds->isEmpty())
        return QVariant();
    try {
        return field->value();
    } catch (const DatabaseError &) {
        return QVariant();
    }
}

// Resolves a bare name in this order: PAGE, TOTALPAGES, LINE, then the report variables by
// upper-cased name, then the valueRequest callback with the name as written; anything left is an
// error. TOTALPAGES is 0 during the counting pass, whose output is discarded.
QVariant ReportRenderer::nameValue(const QString &name)
{
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PAGE"))
        return QVariant::fromValue(Decimal(m_pageNumber));
    if (upper == QLatin1String("TOTALPAGES"))
        return QVariant::fromValue(Decimal(m_totalPages));
    if (upper == QLatin1String("LINE"))
        return QVariant::fromValue(Decimal(m_line));
    const auto it = m_input.variables.constFind(upper);
    if (it != m_input.variables.cend())
        return *it;
    if (m_input.valueRequest) {
        if (const std::optional<QVariant> answer = m_input.valueRequest(name))
            return *answer;
    }
    throw ReportError(QStringLiteral("неизвестное имя «%1»: это не переменная отчета и не поле").arg(name));
}
