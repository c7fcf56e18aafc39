/*
 * Copies a goods list into a private dataset for the barcode label template, and answers the
 * template's named value requests from the copy's current row. prepare loads the template, binds
 * the copy as the master dataset and installs elementValue as the value callback. PrintGoodsLabels
 * runs the preview and shows any ReportError in a box. The callback holds a pointer to m_rows, so
 * the object must outlive the report's use of it.
 */
#include "GoodsLabelsPrint.h"

#include "ReportFolders.h"
#include "TDMRC.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

const QString GoodsLabelsPrint::TemplateFile = QStringLiteral("RepBarcode.fr3");

GoodsLabelsPrint::GoodsLabelsPrint(const Session &session, const DataSet &goods)
    : m_session(session)
{
    m_rows.setObjectName(QStringLiteral("cdsBarcodePrint"));
    const QList<Field *> fields = goods.fields();
    for (const Field *field : fields)
        m_rows.addField(field->name(), field->type(), field->type() == FieldType::Decimal ? field->scale() : field->size());
    m_rows.openEmpty();
    // An inactive goods list leaves the copy open and empty.
    if (!goods.isActive())
        return;
    for (int row = 0; row < goods.rowCount(); ++row) {
        m_rows.append();
        for (const Field *field : fields)
            m_rows.setValue(field->name(), goods.valueAt(row, field));
        m_rows.post();
    }
    m_rows.first();
}

std::optional<QVariant> GoodsLabelsPrint::elementValue(const DataSet &goods, const QString &name)
{
    // Names are compared in upper case, so element_name matches ELEMENT_NAME.
    const QString key = name.toUpper();
    const auto text = [&goods](const char *field) {
        const Field *f = goods.findField(QLatin1String(field));
        // A missing field or an empty dataset gives an empty string instead of an error.
        return f && !goods.isEmpty() ? f->asString() : QString();
    };
    if (key == QLatin1String("ELEMENT_NAME"))
        return QVariant(text("NAME"));
    if (key == QLatin1String("ELEMENT_ARTIKUL"))
        return QVariant(text("ARTIKUL"));
    if (key == QLatin1String("ELEMENT_EAN13"))
        return QVariant(text("EAN13"));
    // Takes the first eight characters of the EAN13 text. A shorter text is passed on whole, so
    // "12345" stays "12345".
    if (key == QLatin1String("ELEMENT_EAN8"))
        return QVariant(text("EAN13").left(8));
    if (key == QLatin1String("ELEMENT_IMAGE")) {
        const Field *image = goods.findField(QStringLiteral("IMAGE"));
        // With no picture, an empty byte array is returned instead of a null value, so the picture
        // object always receives bytes.
        if (!image || goods.isEmpty() || image->isNull())
            return QVariant(QByteArray());
        return QVariant(image->value().toByteArray());
    }
    return std::nullopt;
}

void GoodsLabelsPrint::prepare(Report &report)
{
    report.loadFromFile(ReportFolders::findTemplate(m_session.TGL.ReportsDir, TemplateFile));
    report.clearVariables();
    report.setDataSet(TDMRC::MasterDS, &m_rows);
    report.setDataSet(TDMRC::MasterDSComp, nullptr);
    report.setDataSet(TDMRC::MasterDSCol, nullptr);
    // A pointer to the copy is captured, not this. The lambda reads whichever row of the copy is
    // current at the moment it is asked.
    const DataSet *rows = &m_rows;
    report.setValueRequest([rows](const QString &name) { return elementValue(*rows, name); });
}

void PrintGoodsLabels(const Session &session, const DataSet &goods, QWidget *parent)
{
    // print is declared before rc, so the rows the callback reads outlive the report.
    GoodsLabelsPrint print(session, goods);
    TDMRC rc(session);
    try {
        print.prepare(rc.frReport);
        rc.showReport(QStringLiteral("Печать штрих-кода"), parent);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, parent);
    }
}
