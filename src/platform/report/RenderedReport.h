#pragma once

#include "ReportTemplate.h"
#include "SpooledList.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <QVector>

// What Report::render() produces: the laid-out pages as lists of positioned
// primitives (millimetres from the sheet's top left corner), and the report's
// rows for the table exports. Painting (ReportPainter), printing and the
// exporters only read it, so every output shows the same layout.

// How an item is drawn; items share styles by index.
struct RenderedStyle
{
    ReportFont font;
    QColor color = QColor(Qt::black);
    QColor fill; // invalid = none
    ReportFrame frame;
    ReportHAlign hAlign = ReportHAlign::Left;
    double lineWidth = 0.2;
    bool operator==(const RenderedStyle &) const = default;
};

struct RenderedItem
{
    enum class Kind : quint8 {
        Text,  // fill, lines of text, frame
        Line,  // from rect's top left to bottom right
        Rect,  // fill and frame
        Image, // image drawn into rect
        Bars   // filled rectangles (barcode bars)
    };
    Kind kind = Kind::Text;
    int style = 0;
    QRectF rect;
    QStringList lines;     // Text
    double textTop = 0;    // Text: first line's top, mm below rect.top()
    double lineHeight = 0; // Text
    QImage image;          // Image
    QVector<QRectF> bars;  // Bars, absolute mm
    QString data;          // Bars: what the symbol encodes, as the template's text gave it
};

struct RenderedPage
{
    double width = 210; // mm
    double height = 297;
    bool landscape = false;
    QList<RenderedItem> items;
};

// One printed band instance, for CSV and XLSX: its text objects left to right.
struct RenderedCell
{
    QString text;   // as printed (before wrapping)
    QVariant value; // the value when the text is one expression, else invalid
    double left = 0; // mm from the page's left edge: the exports put cells in columns by it
};

struct RenderedRow
{
    QString band;
    ReportBandType bandType = ReportBandType::MasterData;
    QList<RenderedCell> cells;
};

// The streams that spool pages and rows to the report's temporary file.
QDataStream &operator<<(QDataStream &out, const RenderedItem &item);
QDataStream &operator>>(QDataStream &in, RenderedItem &item);
QDataStream &operator<<(QDataStream &out, const RenderedPage &page);
QDataStream &operator>>(QDataStream &in, RenderedPage &page);
QDataStream &operator<<(QDataStream &out, const RenderedCell &cell);
QDataStream &operator>>(QDataStream &in, RenderedCell &cell);
QDataStream &operator<<(QDataStream &out, const RenderedRow &row);
QDataStream &operator>>(QDataStream &in, RenderedRow &row);

class RenderedReport
{
public:
    // A few pages and a few thousand rows stay in memory, the rest is spooled.
    SpooledList<RenderedPage> pages{8};
    SpooledList<RenderedRow> rows{2048};
    QList<RenderedStyle> styles;
    // Problems that did not stop the report (a field the dataset lacks, a
    // picture that cannot be read), each once, in Russian.
    QStringList warnings;

    int addStyle(const RenderedStyle &style);
    // All texts of a page, top to bottom, for tests and searching.
    QStringList pageTexts(int page) const;
};
