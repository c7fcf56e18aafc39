#pragma once

#include "platform/data/DataSet.h"

#include <optional>

class QWidget;
class Report;
class Session;

// Barcode labels of goods (template "RepBarcode.fr3"): the goods list as
// shown becomes "MasterDS", and the template asks for the current goods'
// values by name: ELEMENT_NAME (NAME), ELEMENT_ARTIKUL (ARTIKUL),
// ELEMENT_EAN13 (EAN13), ELEMENT_EAN8 (the first 8 characters of EAN13) and
// ELEMENT_IMAGE (the picture's bytes, for a picture object).
//
// The rows are copied: the goods book's current row, and the barcodes and
// components it loads for it, are left alone while the labels are laid out.
class GoodsLabelsPrint
{
public:
    static const QString TemplateFile;

    GoodsLabelsPrint(const Session &session, const DataSet &goods);

    // Loads the template into report, binds the rows and answers the
    // template's values; throws ReportError naming the template when it is
    // missing or damaged.
    void prepare(Report &report);
    const DataSet &rows() const { return m_rows; }

    // The value of name for the current row of goods; nullopt for a name
    // that is not one of the labels' values.
    static std::optional<QVariant> elementValue(const DataSet &goods, const QString &name);

private:
    const Session &m_session;
    DataSet m_rows;
};

// Prints labels for the goods: the preview of "RepBarcode.fr3" over the
// rows; a missing or damaged template is said with its path.
void PrintGoodsLabels(const Session &session, const DataSet &goods, QWidget *parent);
