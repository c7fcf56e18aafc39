#pragma once

#include "ReportTemplate.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVector>

// Barcode symbols drawn as vectors (zint): bars as rectangles and the
// human-readable text as positioned strings, fitted into a rectangle.
class ReportBarcode
{
public:
    struct Text
    {
        QRectF rect;     // mm; the string is centred in it
        QString text;
        double fontSize; // points
    };

    // Encodes data; on failure isValid() is false and error() says why.
    ReportBarcode(ReportBarcodeType type, const QString &data, const QRectF &target, bool showText);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    const QVector<QRectF> &bars() const { return m_bars; }
    const QList<Text> &texts() const { return m_texts; }

private:
    QVector<QRectF> m_bars;
    QList<Text> m_texts;
    QString m_error;
};
