/*
 * Converts report fonts to QFonts and measures text on one shared 1200 dpi in-memory image,
 * turning pixel results into millimetres. Each distinct font gets one cached Measure, holding the
 * QFont and its metrics, which lineHeight, textWidth and wrap all reuse. wrap splits on newlines
 * and keeps a paragraph as one line when it fits or word wrap is off; otherwise QTextLayout breaks
 * it at the given width.
 */
#include "ReportTextLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace {

// Fonts are measured on a fine grid so that hinting does not bend widths.
constexpr double kReferenceDpi = 1200.0;
// One pixel is 25.4/1200 ≈ 0.0212 mm, so a 100-pixel advance converts to about 2.12 mm.
constexpr double kMmPerPixel = 25.4 / kReferenceDpi;

QPaintDevice *referenceDevice()
{
    // Built on the first call; every metrics object and layout measures against this image, so
    // results do not depend on the screen or printer.
    static QImage image = [] {
        QImage result(1, 1, QImage::Format_ARGB32);
        // QImage stores resolution per metre: 1200 / 0.0254 = 47244.09…, rounded to 47244.
        const int dotsPerMeter = int(kReferenceDpi / 0.0254 + 0.5);
        result.setDotsPerMeterX(dotsPerMeter);
        result.setDotsPerMeterY(dotsPerMeter);
        return result;
    }();
    return &image;
}

struct Measure
{
    QFont font;
    QFontMetricsF metrics;
};

const Measure &measureOf(const ReportFont &font)
{
    // Measures are heap-allocated and never erased, so the references handed out stay valid even
    // when the hash rehashes.
    static QHash<QString, Measure *> cache; // lives as long as the program
    // The key combines family, size and the three style flags, so fonts differing in any of them
    // get separate entries.
    const QString key = QStringLiteral("%1|%2|%3%4%5").arg(font.family).arg(font.size)
                            .arg(font.bold).arg(font.italic).arg(font.underline);
    auto it = cache.constFind(key);
    if (it != cache.cend())
        return **it;
    QFont qf = ReportTextLayout::qfont(font);
    auto *measure = new Measure{qf, QFontMetricsF(qf, referenceDevice())};
    cache.insert(key, measure);
    return *measure;
}

} // namespace

namespace ReportTextLayout {

QFont qfont(const ReportFont &font)
{
    QFont result(font.family);
    result.setPointSizeF(font.size);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // Hinting and kerning are turned off, so widths measured at the reference resolution are not
    // adjusted to a pixel grid or per glyph pair.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    return result;
}

double lineHeight(const ReportFont &font)
{
    return measureOf(font).metrics.height() * kMmPerPixel;
}

double textWidth(const QString &text, const ReportFont &font)
{
    return measureOf(font).metrics.horizontalAdvance(text) * kMmPerPixel;
}

QStringList wrap(const QString &text, const ReportFont &font, double widthMm, bool wordWrap)
{
    const Measure &measure = measureOf(font);
    // A floor of one pixel keeps the layout width positive; for example, 10 mm becomes about 472.4
    // px.
    const double widthPx = qMax(1.0, widthMm / kMmPerPixel);
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString paragraph : paragraphs) {
        // Handles CRLF text: after splitting on '\n', the trailing '\r' is dropped.
        if (paragraph.endsWith(QLatin1Char('\r')))
            paragraph.chop(1);
        // Paragraphs that fit, and every paragraph when word wrap is off, become exactly one line,
        // including the empty ones from blank lines.
        if (!wordWrap || measure.metrics.horizontalAdvance(paragraph) <= widthPx) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, measure.font, referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Trailing spaces left at a break are stripped from each piece.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace ReportTextLayout
