#pragma once

#include "RenderedReport.h"
#include "Report.h"
#include "ReportExpression.h"
#include "ReportTemplate.h"
#include "ReportTextTemplate.h"

#include "platform/data/Decimal.h"

#include <QHash>
#include <QImage>
#include <memory>
#include <vector>

class DataSet;
class Field;

// Lays out one run of a template over its datasets (used by Report::render).
//
// Per template page: page header, report title (first page), column header,
// then each data section (group headers, the data band over every row of
// its dataset, group footers), then the summary; a page footer closes every
// page. A band that does not fit the rest of a page starts a new page with
// the page and column headers again. When the template reads TotalPages the
// report is laid out twice, the second time knowing the count.
class ReportRenderer : private ReportExpression::Context
{
public:
    struct Input
    {
        const ReportTemplate *report = nullptr;
        QString templateFolder;
        QHash<QString, DataSet *> dataSets;  // upper-case name
        QHash<QString, QVariant> variables;  // upper-case name
        Report::ValueRequest valueRequest;
    };

    explicit ReportRenderer(Input input);
    ~ReportRenderer() override;

    RenderedReport run();

private:
    enum class ColumnPart { Left, PerColumn, Right };
    struct CompiledObject
    {
        const ReportObject *object = nullptr;
        ReportTextTemplate text;
        ReportExpression picture;
        int style = 0;
        ColumnPart part = ColumnPart::Left;
    };
    struct CompiledBand
    {
        const ReportBand *band = nullptr;
        std::vector<CompiledObject> objects;
        int child = -1;
        ReportExpression condition; // group headers
        DataSet *columns = nullptr; // cross bands
    };
    struct Section
    {
        std::vector<int> headers; // group headers, outermost first
        std::vector<int> footers; // per level; -1 = none
        int data = -1;
        DataSet *dataSet = nullptr;
    };
    struct Layout
    {
        const ReportPage *page = nullptr;
        std::vector<CompiledBand> bands;
        std::vector<Section> sections;
        int title = -1, pageHeader = -1, columnHeader = -1, summary = -1, pageFooter = -1;
    };
    enum class Scope { Report, Page, Group };
    struct Slot
    {
        const ReportExpression *expression = nullptr;
        int index = 0;
        QString function;
        DataSet *dataSet = nullptr;
        int section = -1;
        Scope scope = Scope::Report;
        int level = 0;
        Decimal sum;
        qint64 count = 0;
        QVariant min, max;
    };
    struct BandInstance
    {
        double height = 0;
        QList<RenderedItem> items; // y relative to the band's top
        RenderedRow row;
        // Items that take the band's final height, with their text alignment.
        std::vector<std::pair<int, ReportVAlign>> bandStretch;
    };

    void compile();
    void compileExpressions(Layout &layout, CompiledBand &band, int sectionIndex, Scope scope, int level);
    void registerAggregates(const Layout &layout, ReportExpression &expression, int sectionIndex, Scope scope,
                            int level);
    RenderedReport pass(int totalPages);

    void renderPage(const Layout &layout);
    void renderSection(const Layout &layout, int sectionIndex);
    void accumulate(DataSet *dataSet, bool pageScope);
    void resetSlots(Scope scope, int section = -1, int fromLevel = 0);
    double measureGroup(const Layout &layout, const Section &section, int level, int firstRow,
                        const std::vector<QVariantList> &keys);

    BandInstance layoutBand(const CompiledBand &band, bool measureOnly);
    void layoutObject(const CompiledBand &band, const CompiledObject &object, double xShift,
                      BandInstance &instance, bool measureOnly, QList<std::pair<double, RenderedCell>> &cells);
    void placeBand(const Layout &layout, int bandIndex, bool exportRow = true, int depth = 0);
    void placeInstance(BandInstance &instance, double top, bool exportRow, double left = 0);
    // A data band printed several across: the next slot of the current line,
    // or a new line (on a new page when it does not fit).
    void placeAcross(const Layout &layout, const CompiledBand &band, BandInstance &instance, bool exportRow);
    void startPage(const Layout &layout);
    void finishPage(const Layout &layout);
    void newPage(const Layout &layout);
    double contentBottom(const Layout &layout) const;
    double bandHeight(const Layout &layout, int bandIndex, int depth = 0);
    bool sameKey(const QVariantList &a, const QVariantList &b, int level) const;

    QImage pictureFor(const CompiledBand &band, const CompiledObject &object);
    void warn(const QString &message);

    // ReportExpression::Context
    QVariant fieldValue(const QString &dataSet, const QString &field) override;
    QVariant nameValue(const QString &name) override;
    QVariant aggregateValue(int slot) override;

    Input m_input;
    std::vector<Layout> m_layouts;
    std::vector<std::unique_ptr<Slot>> m_slots;
    QList<RenderedStyle> m_styles;
    QHash<QString, Field *> m_fieldCache;
    QHash<QString, QImage> m_fileImages;
    bool m_usesTotalPages = false;

    // state of one pass
    RenderedReport m_out;
    RenderedPage m_page;
    bool m_pageOpen = false;
    bool m_firstPageOfLayout = true;
    bool m_columnHeaderExported = false;
    double m_y = 0;
    double m_left = 0; // the page's left margin: objects are placed from it
    double m_contentTop = 0;
    int m_acrossSlot = 0;       // next slot of a line of bands printed across; 0: a new line
    double m_acrossTop = 0;     // top of that line
    int m_pageNumber = 0;
    int m_totalPages = 0;
    int m_line = 0;
    bool m_measuring = false;
    bool m_counting = false; // the pass that only counts the pages
    int m_pagesCounted = 0;
    QStringList m_warningKeys;
};
