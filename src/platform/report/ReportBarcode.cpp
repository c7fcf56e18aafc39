/*
 * Encodes text with zint into a vector symbol and converts its rectangles and strings into
 * millimetre bars and text boxes placed in a target rectangle. All the work happens in the
 * constructor. Every failure sets m_error and returns before any bar or text is added, and
 * isValid() reports this. Linear symbols are stretched to fill the target on both axes. QR codes
 * get one scale for both axes and are centred.
 */
#include "ReportBarcode.h"

#include <zint.h>

#include <memory>

namespace {
// The deleter lets unique_ptr free the zint symbol on every return path.
struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
// Millimetres per typographic point (1/72 inch).
constexpr double kMmPerPoint = 25.4 / 72.0;
} // namespace

ReportBarcode::ReportBarcode(ReportBarcodeType type, const QString &data, const QRectF &target, bool showText)
{
    // Data made only of whitespace counts as empty; the same trimmed text is what gets encoded
    // below.
    if (data.trimmed().isEmpty()) {
        m_error = QStringLiteral("нет данных для штрихкода");
        return;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        m_error = QStringLiteral("не хватает памяти для штрихкода");
        return;
    }
    switch (type) {
    case ReportBarcodeType::Ean13: symbol->symbology = BARCODE_EANX; break;
    case ReportBarcodeType::Code128: symbol->symbology = BARCODE_CODE128; break;
    case ReportBarcodeType::QrCode: symbol->symbology = BARCODE_QRCODE; break;
    }
    symbol->input_mode = UNICODE_MODE;
    // Human-readable text is requested only for linear symbols; a QR code never gets it.
    symbol->show_hrt = showText && type != ReportBarcodeType::QrCode ? 1 : 0;
    const QByteArray bytes = data.trimmed().toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), 0);
    // Results below ZINT_ERROR are warnings and are accepted. Otherwise zint's own error text is
    // used, with a generic message when that text is empty.
    if (result >= ZINT_ERROR || !symbol->vector) {
        m_error = QString::fromUtf8(symbol->errtxt);
        if (m_error.isEmpty())
            m_error = QStringLiteral("штрихкод не построен");
        return;
    }
    const zint_vector *vector = symbol->vector;
    if (vector->width <= 0 || vector->height <= 0) {
        m_error = QStringLiteral("штрихкод не построен");
        return;
    }
    // Scale from zint units to millimetres per axis. Example: a symbol 95 units wide in a 38 mm
    // target gives sx = 0.4.
    double sx = target.width() / vector->width;
    double sy = target.height() / vector->height;
    double dx = target.left();
    double dy = target.top();
    if (type == ReportBarcodeType::QrCode) { // square modules, centred
        // Example: a 40×30 mm target and a 29×29 symbol give sx = sy = 30/29 ≈ 1.034. The symbol
        // is then moved right by (40 − 30)/2 = 5 mm and not moved down.
        sx = sy = qMin(sx, sy);
        dx += (target.width() - vector->width * sx) / 2;
        dy += (target.height() - vector->height * sy) / 2;
    }
    for (const zint_vector_rect *r = vector->rectangles; r; r = r->next)
        m_bars << QRectF(dx + r->x * sx, dy + r->y * sy, r->width * sx, r->height * sy);
    // Text scales by the smaller factor, so stretching a linear symbol wider does not enlarge its
    // text.
    const double textScale = qMin(sx, sy);
    for (const zint_vector_string *s = vector->strings; s; s = s->next) {
        const double size = s->fsize * textScale;
        // When zint gives no width, it is estimated as 0.6 of the font size per character.
        const double width = (s->width > 0 ? s->width : s->length * s->fsize * 0.6) * sx;
        // By default the box is centred on x. halign 1 puts its left edge at x, and halign 2 puts
        // its right edge at x.
        double left = dx + s->x * sx - width / 2;
        if (s->halign == 1)
            left = dx + s->x * sx;
        else if (s->halign == 2)
            left = dx + s->x * sx - width;
        // The string's y is taken as the baseline. The box starts one font size above it and is
        // 1.2 font sizes tall.
        const double baseline = dy + s->y * sy;
        // The size is converted from millimetres to points and reduced to 85%. Example: 3 mm → 3 /
        // 0.3528 ≈ 8.5 pt → about 7.2 pt.
        m_texts << Text{QRectF(left, baseline - size, width, size * 1.2),
                        QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length),
                        size / kMmPerPoint * 0.85};
    }
}
