/*
 * A dialog that edits the current record of either a document's lines or its components: goods,
 * unit, quantity and price. Goods and units are offered from lookup lists. The fields start from
 * the record. OK, and "Добавить" when adding, validate and write back through store, and run turns
 * the outcome into a LineDialogResult.
 */
#include "TfrmLineQuick.h"

#include "common/Language.h"
#include "common/ListFill.h"
#include "common/NumberFormat.h"
#include "common/WorkState.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/TDM.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmLineQuick::TfrmLineQuick(DocumentEditor &editor, DocumentEditor::LineTarget target, bool adding, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_lines(target == DocumentEditor::LineTarget::Line ? editor.lines() : editor.components())
    , m_priceField(target == DocumentEditor::LineTarget::Line && editor.isRealiz() ? QStringLiteral("CENA_REALIZB")
                                                                                   : QStringLiteral("CENA"))
{
    setObjectName(QStringLiteral("frmLineQuick"));
    setWindowTitle(target == DocumentEditor::LineTarget::Line ? QStringLiteral("Товар") : QStringLiteral("Комплектующее"));
    auto *form = new QFormLayout(this);
    m_goods = new QComboBox(this);
    m_goods->setObjectName(QStringLiteral("cbTovar"));
    m_goods->setEditable(true);
    m_goods->setInsertPolicy(QComboBox::NoInsert);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("cbEdizm"));
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("edKolvo"));
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("edCena"));
    form->addRow(QStringLiteral("Товар"), m_goods);
    form->addRow(QStringLiteral("Ед.изм."), m_unit);
    form->addRow(QStringLiteral("Кол-во"), m_quantity);
    form->addRow(QStringLiteral("Цена"), m_price);

    TDM &dm = DM();
    FillComboBox(m_goods, dm.cdsTovarLU, QStringLiteral("NAME"), false);
    FillComboBox(m_unit, dm.cdsEdizmLU, QStringLiteral("NAME"), false);
    // A null id leaves the combo box without a selection; an id missing from the list also gives
    // -1 through findData.
    const QVariant goodsId = m_lines.value(QStringLiteral("ELEMENT_ID"));
    m_goods->setCurrentIndex(goodsId.isNull() ? -1 : m_goods->findData(goodsId.toInt()));
    const QVariant unitId = m_lines.value(QStringLiteral("EDIZM_ID"));
    m_unit->setCurrentIndex(unitId.isNull() ? -1 : m_unit->findData(unitId.toInt()));
    m_quantity->setText(m_lines.field(QStringLiteral("KOLVO"))->text());
    m_price->setText(m_lines.field(m_priceField)->text());
    // Picking goods switches the unit to that goods' default unit when it has one; otherwise the
    // chosen unit is kept.
    connect(m_goods, &QComboBox::activated, this, [this]() {
        const QVariant unit = DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {m_goods->currentData()},
                                                          QStringLiteral("DEF_EDIZM_ID"));
        if (!unit.isNull())
            m_unit->setCurrentIndex(m_unit->findData(unit.toInt()));
    });

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    if (adding) {
        auto *more = buttons->addButton(QStringLiteral("Добавить"), QDialogButtonBox::ActionRole);
        more->setObjectName(QStringLiteral("btnAdd"));
        // m_result is set only after store succeeds, then accept ends the dialog, and run returns
        // OkAndAddNext.
        connect(more, &QPushButton::clicked, this, [this]() {
            if (store()) {
                m_result = DocumentEditor::LineDialogResult::OkAndAddNext;
                accept();
            }
        });
    }
    auto *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, [this]() {
        if (store()) {
            m_result = DocumentEditor::LineDialogResult::Ok;
            accept();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    form->addRow(buttons);
    if (TGL.AppKind == 1)
        TranslateForm(this);
}

DocumentEditor::LineDialogResult TfrmLineQuick::run()
{
    // Cancel, or closing the dialog, yields Cancel whatever m_result holds.
    return exec() == QDialog::Accepted ? m_result : DocumentEditor::LineDialogResult::Cancel;
}

bool TfrmLineQuick::store()
{
    const auto refuse = [this](const QString &text, QWidget *focus) {
        MessageBoxApp(text, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        focus->setFocus();
        return false;
    };
    // In the editable goods box, typed text that no longer equals the selected item's text is
    // refused, even though the index is still valid.
    if (m_goods->currentIndex() < 0 || m_goods->currentText() != m_goods->itemText(m_goods->currentIndex()))
        return refuse(QStringLiteral("Выберите товар из списка."), m_goods);
    if (m_unit->currentIndex() < 0)
        return refuse(QStringLiteral("Выберите единицу измерения."), m_unit);
    const std::optional<Decimal> quantity = Decimal::tryParse(StripNbsp(m_quantity->text()));
    // The quantity must be non-negative, have at most 3 decimals after normalization, and be below
    // 10^12. For example, "1,500" normalizes to 1.5 with scale 1 and passes, while "0,0001" has
    // scale 4 and is refused.
    if (!quantity || quantity->isNegative() || quantity->normalized().scale() > 3 || *quantity >= Decimal(1000000000000))
        return refuse(QStringLiteral("Количество должно быть неотрицательным числом (до 999 999 999 999,999, "
                                     "не более трех знаков после запятой)."),
                      m_quantity);
    const std::optional<Decimal> price = Decimal::tryParse(StripNbsp(m_price->text()));
    // An empty price is accepted; any other price must parse, be non-negative and be below 10^13.
    // The number of decimals is not checked here.
    if (!m_price->text().trimmed().isEmpty() && (!price || price->isNegative() || *price >= Decimal(10000000000000)))
        return refuse(QStringLiteral("Цена должна быть неотрицательным числом (до 9 999 999 999 999,99)."), m_price);
    // Conversion errors from the field setters put focus on the price, and decimal errors put it
    // on the quantity. In either case the dialog stays open.
    try {
        m_lines.setValue(QStringLiteral("ELEMENT_ID"), m_goods->currentData());
        m_lines.setValue(QStringLiteral("EDIZM_ID"), m_unit->currentData());
        m_lines.field(m_priceField)->setText(m_price->text());
        m_lines.field(QStringLiteral("KOLVO"))->setText(m_quantity->text());
    } catch (const ConversionError &error) {
        return refuse(error.message(), m_price);
    } catch (const DecimalError &error) {
        return refuse(QString::fromUtf8(error.what()), m_quantity);
    }
    return true;
}
