/*
 * Lays out the goods group defaults on three tabs: names and the service flag, unit and prices,
 * and which of the four goods parameters a new goods uses. Most rows bind to the defaults record
 * through the base helpers. The four parameter boxes do not; they are read once from the packed
 * PARAM_USEPOS value and written back into it by settle().
 */
#include "TfrmNewDefTovar.h"

#include "common/Language.h"
#include "common/TextRoutines.h"
#include "platform/dataui/FieldBinding.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QFormLayout>

TfrmNewDefTovar::TfrmNewDefTovar(Session &session, TreeBookTable &book, QWidget *parent)
    : GroupDefaultsDialog(session, book, DefaultsPush::goods(session.database()),
                          QStringLiteral("Изменить значения для товаров, входящих в данную группу"), parent)
{
    setObjectName(QStringLiteral("frmNewDefTovar"));
    QFormLayout *main = addPage("tsMain", QStringLiteral("Основное"));
    QWidget *mainPage = main->parentWidget();
    main->addRow(QStringLiteral("Краткое наименование"), lineEdit(mainPage, "KRNAME"));
    main->addRow(QStringLiteral("Штрих-код"), lineEdit(mainPage, "EAN13"));
    main->addRow(QStringLiteral("Полное наименование"), lineEdit(mainPage, "NAME"));
    auto *service = new QCheckBox(QStringLiteral("Услуга"), mainPage);
    service->setObjectName(QStringLiteral("chbUSLUGAF"));
    // The service flag has no base helper, so its box gets its own binding to the defaults record.
    new CheckBoxBinding(&defaults(), QStringLiteral("USLUGAF"), service);
    main->addRow(service);

    QFormLayout *prices = addPage("tsPrices", QStringLiteral("Цены"));
    QWidget *pricesPage = prices->parentWidget();
    prices->addRow(QStringLiteral("Единица измерения"), lookup(pricesPage, "DEF_EDIZM_ID", &session.DM().cdsEdizmLU));
    // The cost price stays out of a cashier's sight.
    if (session.rights().seesCosts())
        prices->addRow(QStringLiteral("Учетная цена"), lineEdit(pricesPage, "CENA_UCH"));
    // Eight sale prices, PROD_CENA1 to PROD_CENA8, one edit each.
    for (int n = 1; n <= 8; ++n)
        prices->addRow(QStringLiteral("Продажная цена %1").arg(n), lineEdit(pricesPage, qPrintable(QStringLiteral("PROD_CENA%1").arg(n))));

    QFormLayout *params = addPage("tsParams", QStringLiteral("Параметры"));
    QWidget *paramsPage = params->parentWidget();
    // PARAM_USEPOS holds the four parameter flags packed into one integer; each PackedFlagN picks
    // out one of them.
    const qint64 packed = defaults().field(QStringLiteral("PARAM_USEPOS"))->asLargeInt();
    const bool used[4] = {PackedFlag1(packed), PackedFlag2(packed), PackedFlag3(packed), PackedFlag4(packed)};
    for (int n = 0; n < 4; ++n) {
        // An empty caption setting falls back to "Параметр 1" to "Параметр 4".
        const QString caption = session.UchetOptions.ParamCaption[n];
        auto *box = new QCheckBox(caption.isEmpty() ? QStringLiteral("Параметр %1").arg(n + 1) : caption, paramsPage);
        box->setObjectName(QStringLiteral("chbParam%1").arg(n + 1));
        // The boxes are unbound: their ticks reflect the value at construction and change the
        // record only in settle().
        box->setChecked(used[n]);
        params->addRow(box);
        m_params << box;
    }
    TranslateForm(this);
}

// Packs the four ticks, boxes 1 to 4 in order, back into PARAM_USEPOS; the constructor's loop
// always leaves exactly four boxes in m_params.
void TfrmNewDefTovar::settle()
{
    defaults().setValue(QStringLiteral("PARAM_USEPOS"),
                        qlonglong(PackFlags(m_params[0]->isChecked(), m_params[1]->isChecked(), m_params[2]->isChecked(),
                                            m_params[3]->isChecked())));
}
