/*
 * Builds a tabbed dialog whose edits, check boxes and lookup combos are bound directly to columns
 * of the data module's cdsUchInfo dataset, so what the user changes lands in that dataset's row,
 * not in the database. Each add helper creates one widget on a page's form layout, names it after
 * its column with a type prefix, and attaches a binding; addChoice also builds a small in-memory
 * ID/NAME list and keeps it alive in m_choiceLists. Three combos are not bound: showEvent loads
 * them from NDSVAR, KOEF1_OPER and KOEF2_OPER, and accept writes them back, posts, applies the
 * dataset's updates and refreshes the data module's variables. reject cancels the pending updates
 * instead.
 */
#include "TfrmOptionsUchet.h"
#include "Session.h"

#include "TDM.h"
#include "common/NumberFormat.h"
#include "common/TFrameOkCancel.h"
#include "common/Language.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Returns the page's layout as a form layout; this holds only for pages made by addPage, which
// gives each one a QFormLayout, so only such pages may be passed to the add helpers.
QFormLayout *formOf(QWidget *page)
{
    return static_cast<QFormLayout *>(page->layout());
}
} // namespace

TfrmOptionsUchet::TfrmOptionsUchet(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_dm(session.DM())
{
    // Every control gets a fixed object name (a prefix plus its column), which gives it a stable
    // name to be looked up by.
    setObjectName(QStringLiteral("frmOptionsUchet"));
    setWindowTitle(QStringLiteral("Настройки учета"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    QWidget *info = addPage(QStringLiteral("Сведения"), "tsSved");
    // The organisation name is the only edit whose binding is made read-only: the page shows it
    // but does not take typed changes into the row.
    addEdit(info, "NAMEORG", QStringLiteral("Название организации"), true);
    addEdit(info, "RUKOVOD", QStringLiteral("Руководитель"));
    addEdit(info, "GLAVBUH", QStringLiteral("Главный бухгалтер"));
    addEdit(info, "ADRESORG", QStringLiteral("Адрес"));
    addEdit(info, "INN", QStringLiteral("ИНН"));
    addEdit(info, "KPP", QStringLiteral("КПП"));
    addEdit(info, "BANKNAME", QStringLiteral("Наименование банка"));
    addEdit(info, "SCHET", QStringLiteral("Счет"));
    addEdit(info, "BANKBIK", QStringLiteral("БИК"));
    addEdit(info, "KORSCHET", QStringLiteral("Корр.счет"));

    QWidget *params = addPage(QStringLiteral("Параметры учета"), "tsParam");
    addEdit(params, "NACENKA", QStringLiteral("Наценка, %"));
    addEdit(params, "DENED", QStringLiteral("Денежная единица"));
    addEdit(params, "DENEDK", QStringLiteral("Ден. единица (коп.)"));
    // A lookup shows the NAME of a row of the given list and stores that row's ID in the column,
    // here the kind of write-off and the kind of sale.
    addLookup(params, "KINDSPIS_ID", QStringLiteral("Списание со склада"), m_dm.cdsKindSpis);
    addLookup(params, "KINDREALIZ_ID", QStringLiteral("Реализация"), m_dm.cdsKindRealiz);
    addEdit(params, "DOVERDAYS", QStringLiteral("Срок действия доверенности, дней"));
    addEdit(params, "NALOG1_NAME", QStringLiteral("Налог1 - название"));
    addEdit(params, "STAVKANDS", QStringLiteral("Налог1 - ставка, %"));
    addEdit(params, "NALOG2_NAME", QStringLiteral("Налог2 - название"));
    addEdit(params, "STAVKANDS2", QStringLiteral("Налог2 - ставка, %"));
    addCheck(params, "USENALOG2F", QStringLiteral("Использовать второй налог"));
    // This combo has no binding: its index, 0 for taxes on top and 1 for taxes included, is
    // written to NDSVAR as it stands by accept.
    m_ndsVar = addPlainCombo(params, "cbNDSVar", QStringLiteral("Способ начисления налогов"),
                             {QStringLiteral("Налоги сверху"), QStringLiteral("Налоги в том числе")});
    addCheck(params, "ZAPOMPRIHCENA", QStringLiteral("Автоматически менять учетную цену на введенную в документе \"приход\""));
    addCheck(params, "USESHTRIH", QStringLiteral("Использовать сканер штрих-кода"));
    addEdit(params, "ARTL_DLINA", QStringLiteral("Длина ц/ч артикула"));

    QWidget *numbering = addPage(QStringLiteral("Нумерация"), "tsNumer");
    // A row with only a label spans the whole form and heads the two numbering check boxes below
    // it.
    auto *separate = new QLabel(QStringLiteral("Отдельная нумерация для:"), numbering);
    separate->setObjectName(QStringLiteral("lbNumSep"));
    formOf(numbering)->addRow(separate);
    addCheck(numbering, "NUMSEP_SKLAD", QStringLiteral("Разных складов"));
    addCheck(numbering, "NUMSEP_KINDDOC", QStringLiteral("Разных видов документов"));

    QWidget *features = addPage(QStringLiteral("Возможности"), "tsVozm");
    addCheck(features, "USE_PARAMS", QStringLiteral("Использовать параметры товаров"));
    addCheck(features, "USE_SLOCAT", QStringLiteral("Использовать места хранения"));

    QWidget *goods = addPage(QStringLiteral("Товары"), "tsTovar");
    // The fixed pairs become a two-column list, so ARTL_FORM stores 1, 2 or 3 while the combo
    // shows the matching text; addChoice keeps that list for the dialog's lifetime.
    addChoice(goods, "ARTL_FORM", QStringLiteral("Формирование артикула"),
              {{1, QStringLiteral("Оставлять пустым")}, {2, QStringLiteral("Формат ГР-000001")}, {3, QStringLiteral("Формат 000001")}});
    addCheck(goods, "TOVAR_EANCHECK", QStringLiteral("Контроль длины штрих-кода"));
    addEdit(goods, "TOVAR_EANLEN", QStringLiteral("Длина штрих-кода"));
    addChoice(goods, "TOVAR_EAN_AFVAR", QStringLiteral("Формирование штрих-кода"),
              {{0, QStringLiteral("Оставлять пустым")}, {1, QStringLiteral("Формат 0...00001")}});
    addLookup(goods, "EDIZM_DEF", QStringLiteral("Ед. изм. по умолчанию"), m_dm.cdsEdizmLU);
    // When the row has a CENA_UCH_DEF field, it gets the money display and rounding handlers,
    // using the session's CELYESHOWONLY and CELYEROUND values as they stand while the dialog is
    // built; without the field the edit is still added, only without those handlers.
    if (Field *price = m_dm.cdsUchInfo.findField(QStringLiteral("CENA_UCH_DEF")))
        SetMoneyHandlers(price, m_session.UchetOptions.CELYESHOWONLY, m_session.UchetOptions.CELYEROUND);
    addEdit(goods, "CENA_UCH_DEF", QStringLiteral("Уч. цена по умолчанию"));

    QWidget *other = addPage(QStringLiteral("Другое"), "tsOther");
    addCheck(other, "SPISCONTROL", QStringLiteral("Контролировать списание - количество"));
    addCheck(other, "SPISCONTROLSUM", QStringLiteral("Контролировать списание - сумму"));
    addCheck(other, "CELYEROUND", QStringLiteral("Округлять до целых"));
    addCheck(other, "CELYESHOWONLY", QStringLiteral("Отображать только целую часть"));
    addCheck(other, "SHOW_SPOSOPL", QStringLiteral("Выбирать способ оплаты в документах \"Реализация\""));
    addCheck(other, "CONTROL_COMMENT", QStringLiteral("Контролировать комментарий в документе \"Реализация\" при нулевой сумме"));
    addCheck(other, "SHOW_ZAKINFO", QStringLiteral("Показывать информацию о заказах при добавлении товара"));
    addCheck(other, "AVAIL_PERIOD_DATE2", QStringLiteral("Доступно изменение даты окончания периода"));
    addEdit(other, "KOEF1_EDIZM_TITLE", QStringLiteral("Доп. ед.изм. 1"));
    // The operator combos are offset by one from the stored value: index 0 (multiply) is stored as
    // 1, index 1 (divide) as 2; see showEvent and accept.
    m_koef1Oper = addPlainCombo(other, "cbKoef1Oper", QStringLiteral("Доп. ед.изм.1 - расчет"),
                                {QStringLiteral("Умножить"), QStringLiteral("Поделить")});
    addEdit(other, "KOEF2_EDIZM_TITLE", QStringLiteral("Доп. ед.изм. 2"));
    m_koef2Oper = addPlainCombo(other, "cbKoef2Oper", QStringLiteral("Доп. ед.изм.2 - расчет"),
                                {QStringLiteral("Умножить"), QStringLiteral("Поделить")});
    addCheck(other, "LOGPACKF", QStringLiteral("Очищать протокол более"));
    addEdit(other, "LOGPACKRECS", QStringLiteral("строк"));
    addCheck(other, "KOLVO_NF_SET_TO_ONE", QStringLiteral("Для ненайденных товаров устанавливать количество в 1"));

    auto *buttons = new TFrameOkCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);

    // Ok and Cancel go through the overridden accept and reject, which save or discard the row;
    // the frame's own buttons do nothing else.
    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmOptionsUchet::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &TfrmOptionsUchet::reject);
    // Pages "Возможности" and "Товары" have no topic of their own: no help button there.
    static const char *topics[] = {"_options_sved.htm", "_options_param.htm", "_options_numer.htm", nullptr, nullptr, "_options_oth.htm"};
    // Maps a tab index to its help topic: 0, 1, 2 and 5 have topics, while 3, 4 and anything
    // outside 0..5 (such as -1 when no tab is current) give an empty topic; topics is static, so
    // the lambda needs no capture for it.
    const auto updateHelp = [buttons](int page) {
        buttons->setHelpTopic(page >= 0 && page < 6 && topics[page] ? QLatin1String(topics[page]) : QString());
    };
    connect(m_pages, &QTabWidget::currentChanged, this, updateHelp);
    // Called once by hand for the first tab, because currentChanged is not emitted for the tab
    // that is already current when the connection is made.
    updateHelp(0);
    TranslateForm(this);
}

QWidget *TfrmOptionsUchet::addPage(const QString &title, const char *name)
{
    // The page is first made a child of the tab widget; addTab then places it among the tabs.
    auto *page = new QWidget(m_pages);
    page->setObjectName(QLatin1String(name));
    // Constructing the form layout with the page as its parent installs it as that page's layout,
    // which is what formOf later reads back.
    new QFormLayout(page);
    m_pages->addTab(page, title);
    return page;
}

void TfrmOptionsUchet::addEdit(QWidget *page, const char *column, const QString &caption, bool readOnly)
{
    auto *edit = new QLineEdit(page);
    // For column NAMEORG the edit becomes "edNAMEORG" and its caption label "lbNAMEORG".
    edit->setObjectName(QStringLiteral("ed") + QLatin1String(column));
    // The binding ties the edit to the column of cdsUchInfo, so typed text goes into the dataset's
    // row, not to the database until accept applies it.
    auto *binding = new LineEditBinding(&m_dm.cdsUchInfo, QLatin1String(column), edit);
    binding->setReadOnly(readOnly);
    formOf(page)->addRow(caption, edit);
    // labelForField returns the label that addRow made from the caption, so it can be named after
    // the column as well.
    formOf(page)->labelForField(edit)->setObjectName(QStringLiteral("lb") + QLatin1String(column));
}

void TfrmOptionsUchet::addCheck(QWidget *page, const char *column, const QString &caption)
{
    auto *box = new QCheckBox(caption, page);
    box->setObjectName(QStringLiteral("chb") + QLatin1String(column));
    // Named "chb" plus the column; the caption sits on the box itself, so the row has no separate
    // label to name.
    new CheckBoxBinding(&m_dm.cdsUchInfo, QLatin1String(column), box);
    formOf(page)->addRow(box);
}

void TfrmOptionsUchet::addLookup(QWidget *page, const char *column, const QString &caption, DataSet &list)
{
    auto *combo = new QComboBox(page);
    combo->setObjectName(QStringLiteral("cb") + QLatin1String(column));
    // The list supplies the choices: the combo shows each row's NAME and stores the chosen row's
    // ID in the column; the binding keeps a pointer to the list, so the list must outlive the
    // dialog's combo.
    new LookupComboBinding(&m_dm.cdsUchInfo, QLatin1String(column), combo, &list, QStringLiteral("ID"), QStringLiteral("NAME"));
    formOf(page)->addRow(caption, combo);
    formOf(page)->labelForField(combo)->setObjectName(QStringLiteral("lb") + QLatin1String(column));
}

void TfrmOptionsUchet::addChoice(QWidget *page, const char *column, const QString &caption,
                                 const QList<std::pair<int, QString>> &items)
{
    // The list is created on the heap so that its address stays fixed after the owning pointer is
    // moved into m_choiceLists below.
    auto list = std::make_unique<DataSet>();
    list->addField(QStringLiteral("ID"), FieldType::Integer);
    list->addField(QStringLiteral("NAME"), FieldType::String, 60);
    // The list is opened empty before any row is appended, and each appended row is posted before
    // the next one is started.
    list->openEmpty();
    for (const auto &[id, name] : items) {
        list->append();
        list->setValue(QStringLiteral("ID"), id);
        list->setValue(QStringLiteral("NAME"), name);
        list->post();
    }
    // The binding made here points at *list, which is why the list is kept afterwards instead of
    // being destroyed at the end of this call.
    addLookup(page, column, caption, *list);
    // Moving the unique_ptr moves ownership only; the DataSet stays where it is, so the pointer
    // held by the binding remains valid for the dialog's lifetime.
    m_choiceLists.push_back(std::move(list));
}

QComboBox *TfrmOptionsUchet::addPlainCombo(QWidget *page, const char *name, const QString &caption, const QStringList &items)
{
    auto *combo = new QComboBox(page);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    formOf(page)->addRow(caption, combo);
    // The label takes the combo's name without its first two characters, which are assumed to be
    // "cb": "cbNDSVar" gives "lbNDSVar" and "cbKoef1Oper" gives "lbKoef1Oper".
    formOf(page)->labelForField(combo)->setObjectName(QStringLiteral("lb") + QLatin1String(name).mid(2));
    return combo;
}

void TfrmOptionsUchet::showEvent(QShowEvent *event)
{
    // Runs on every showing, so the unbound combos reflect the row as it is now, not as it was
    // when the dialog was built.
    DataSet &u = m_dm.cdsUchInfo;
    // With the dataset inactive or empty, the combos keep whatever index they had before.
    if (u.isActive() && !u.isEmpty()) {
        u.first();
        // NDSVAR is used directly and clamped to 0..1: 0 gives index 0, 1 gives index 1, and a
        // stored 5 would show as index 1.
        m_ndsVar->setCurrentIndex(std::clamp(u.field(QStringLiteral("NDSVAR"))->asInteger(), 0, 1));
        // The stored 1 or 2 becomes index 0 or 1; a stored 0 gives -1, which the clamp turns into
        // 0.
        m_koef1Oper->setCurrentIndex(std::clamp(u.field(QStringLiteral("KOEF1_OPER"))->asInteger() - 1, 0, 1));
        m_koef2Oper->setCurrentIndex(std::clamp(u.field(QStringLiteral("KOEF2_OPER"))->asInteger() - 1, 0, 1));
    }
    // The base handler is called only after the combos are set, so the dialog appears with its
    // values already in place.
    QDialog::showEvent(event);
}

void TfrmOptionsUchet::accept()
{
    // The three combo values are written into the same row the bindings edit, and applyUpdates
    // then sends all of the dataset's pending changes to the database together.
    DataSet &u = m_dm.cdsUchInfo;
    try {
        u.edit();
        u.setValue(QStringLiteral("NDSVAR"), m_ndsVar->currentIndex());
        // Reverses the offset used in showEvent: index 0 is stored as 1 and index 1 as 2.
        u.setValue(QStringLiteral("KOEF1_OPER"), m_koef1Oper->currentIndex() + 1);
        u.setValue(QStringLiteral("KOEF2_OPER"), m_koef2Oper->currentIndex() + 1);
        u.post();
        u.applyUpdates();
    } catch (const DatabaseError &error) {
        // The settings stay in the dialog to be corrected or cancelled.
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        // The early return skips UpdateVariables and QDialog::accept, so the dialog stays open and
        // the session keeps its previous settings.
        return;
    }
    // The data module's variables are refreshed only after the save has succeeded, so the rest of
    // the program sees the values that are actually stored.
    m_dm.UpdateVariables();
    QDialog::accept();
}

void TfrmOptionsUchet::reject()
{
    DataSet &u = m_dm.cdsUchInfo;
    // cancelUpdates discards whatever the bindings put into the row; the unbound combos are simply
    // reloaded from the row the next time the dialog is shown.
    if (u.isActive())
        u.cancelUpdates();
    QDialog::reject();
}
