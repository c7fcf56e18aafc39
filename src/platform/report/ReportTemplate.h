#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

// The model of a report template: pages of bands of objects. Sizes and
// positions are millimetres; an object's rectangle is relative to its band.
// Plain values that the designer edits directly; ReportTemplateFile reads and
// writes them (docs/report-templates.md describes the file).

enum class ReportBandType {
    ReportTitle,  // once, at the start of the page's data
    PageHeader,   // top of every page
    ColumnHeader, // under the page header of every page
    GroupHeader,  // when its condition changes between rows
    MasterData,   // once per row of its dataset
    GroupFooter,  // after the last row of its group
    Child,        // printed right after the band that names it
    Summary,      // once, after all data
    PageFooter    // bottom of every page
};

enum class ReportObjectType { Text, Line, Rect, Picture, Barcode };
enum class ReportHAlign { Left, Center, Right };
enum class ReportVAlign { Top, Center, Bottom };
// Grow: a text object's height grows to its wrapped text; Band: the object
// takes the band's final height (so frames of a row line up).
enum class ReportStretch { None, Grow, Band };
enum class ReportBarcodeType { Ean13, Code128, QrCode };
// Fit keeps the picture's proportions inside the rectangle; Stretch fills it.
enum class ReportPictureScale { Fit, Stretch };

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont &) const = default;
};

struct ReportFrame
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2; // mm
    QColor color = QColor(Qt::black);
    bool any() const { return left || top || right || bottom; }
    bool operator==(const ReportFrame &) const = default;
};

struct ReportObject
{
    ReportObjectType type = ReportObjectType::Text;
    QString name;
    QRectF rect; // mm, relative to the band
    bool visible = true;

    // Text and Barcode: literal text with [expressions] in it.
    // Picture: an expression giving the picture's bytes (a blob field), or empty.
    QString text;
    // Text: how each [expression]'s value is shown: empty (plain), "number:N",
    // "date:PATTERN", or the name of a one-argument function of the registry.
    QString format;

    ReportFont font;
    QColor color = QColor(Qt::black); // text, line and barcode colour
    QColor fill;                       // background; invalid = none
    ReportHAlign hAlign = ReportHAlign::Left;
    ReportVAlign vAlign = ReportVAlign::Top;
    bool wordWrap = true;
    ReportStretch stretch = ReportStretch::None;
    ReportFrame frame;
    double lineWidth = 0.2; // mm, Line and Rect

    QString file; // Picture: a file, relative to the template's folder
    ReportPictureScale pictureScale = ReportPictureScale::Fit;

    ReportBarcodeType barcode = ReportBarcodeType::Ean13;
    bool showText = true; // Barcode: human-readable text under the bars

    bool operator==(const ReportObject &) const = default;
};

struct ReportBand
{
    ReportBandType type = ReportBandType::MasterData;
    QString name;
    double height = 5; // mm, the least height; text that grows makes it taller
    bool visible = true;

    QString dataSet;   // MasterData: the dataset it runs over ("MasterDS")
    QString condition; // GroupHeader: expression whose change starts a group
    QString group;     // GroupFooter: the name of the group header it closes
    QString child;     // any band: the Child band printed right after it
    bool keepTogether = false;     // GroupHeader: move the whole group to a new page when it does not fit
    bool startNewPage = false;     // GroupHeader: every group starts on a new page
    bool printOnFirstPage = true;  // PageHeader, PageFooter
    // MasterData: rows side by side, this many across the printable width
    // (labels, price tags); a row of them starts a new line when full.
    int across = 1;

    // Cross table: objects whose left edge lies in [columnX, columnX + columnWidth)
    // are repeated once per row of columnDataSet, each copy columnWidth further
    // right; objects right of that strip move right by the added width.
    QString columnDataSet;
    double columnX = 0;
    double columnWidth = 0;

    QList<ReportObject> objects;

    bool isCross() const { return !columnDataSet.isEmpty() && columnWidth > 0; }
    bool operator==(const ReportBand &) const = default;
};

struct ReportPage
{
    QString name;
    double width = 210; // mm, of the sheet as printed (landscape: the long side)
    double height = 297;
    bool landscape = false;
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;
    QList<ReportBand> bands;

    bool operator==(const ReportPage &) const = default;
};

class ReportTemplate
{
public:
    QList<ReportPage> pages;

    bool operator==(const ReportTemplate &) const = default;

    // Finding parts by name, as the report windows do to hide an object or to
    // set a group condition; nullptr when there is none.
    ReportBand *findBand(const QString &name);
    const ReportBand *findBand(const QString &name) const;
    ReportObject *findObject(const QString &name);
    const ReportObject *findObject(const QString &name) const;

    // An empty A4 portrait page with 10 mm margins, as a new template starts.
    static ReportTemplate blank();
};

QString bandTypeName(ReportBandType type);
bool bandTypeFromName(const QString &name, ReportBandType *type);
