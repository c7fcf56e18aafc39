/*
 * Builds and runs the workplace settings dialog, whose four tab pages cover the connection, the
 * fiscal register, the language and the remaining options. Each non-spontaneous show loads the
 * session's options through OptionsDialogModel::fromOptions into the widgets via fill. OK runs
 * takeOptions, which gathers the widgets back with collect, validates them, applies them to the
 * session options, saves them and emits optionsApplied. The two server passwords live in members
 * and their fields only show a mask; they change only through the shared change-password dialog.
 * The register test buttons stay disabled until setRegisterTools is given a non-null tools object.
 */
#include "TfrmOptions.h"
#include "Session.h"

#include "RegisterTools.h"
#include "TfrmChangePassword.h"
#include "common/Language.h"
#include "common/ListFill.h"
#include "platform/settings/Registry.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Tooltip for the register test buttons while no register tools are set; both buildFiscalPage and
// setRegisterTools use it.
const char *const fiscalNotReady = "Фискальный регистратор ещё не подключён к программе.";

// Constructs the widget with the forwarded constructor arguments, then sets its object name.
// takeOptions finds the field to focus with findChild by the control name that validation reports,
// so these names must match it.
template<typename Widget, typename... Args>
Widget *named(const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Item order fixes the meaning of the index: 0 is the code and 1 is the name. fill and collect
// move the sort settings as these indexes.
QComboBox *sortCombo(const char *name)
{
    auto *combo = named<QComboBox>(name);
    combo->addItems({QStringLiteral("Код"), QStringLiteral("Наименование")});
    return combo;
}

// Server, file, login and a read-only password with its "Изменить" button.
QWidget *serverPanel(const char *panelName, QLineEdit *server, QLineEdit *file, QLineEdit *login,
                     QLineEdit *password, QPushButton *change)
{
    // One builder serves both the LAN and the Internet panels. The password field is read-only
    // because it shows only the mask; the real value is a member that only the "Изменить" button
    // changes.
    auto *panel = named<QWidget>(panelName);
    password->setReadOnly(true);
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(password);
    passwordRow->addWidget(change);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Сервер"), server);
    form->addRow(QStringLiteral("Файл базы данных"), file);
    form->addRow(QStringLiteral("Логин"), login);
    form->addRow(QStringLiteral("Пароль"), passwordRow);
    // The row labels are named after their fields: lbRemoteLANServer, ...
    for (QLineEdit *field : {server, file, login})
        form->labelForField(field)->setObjectName(QStringLiteral("lb") + field->objectName().mid(2));
    // The password row is a layout, so its label is found through that layout and named from the
    // password field. mid(2) drops the "ed" prefix, so edRemoteLANPassword gives
    // lbRemoteLANPassword.
    form->labelForField(passwordRow)->setObjectName(QStringLiteral("lb") + password->objectName().mid(2));
    return panel;
}
} // namespace

// Builds every page and button in the constructor; the widgets are filled later, on each show.
TfrmOptions::TfrmOptions(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Настройка рабочего места"));
    setModal(true);

    // A single change-password dialog is reused for both server passwords; changePassword runs it
    // modally each time.
    m_changePassword = new TfrmChangePassword(this);

    m_pages = named<QTabWidget>("pcOptions");
    m_pages->addTab(buildConnectionPage(), QStringLiteral("Подключение"));
    m_pages->addTab(buildFiscalPage(), QStringLiteral("Фискальный регистратор"));
    m_pages->addTab(buildLanguagePage(), QStringLiteral("Язык"));
    m_pages->addTab(buildOtherPage(), QStringLiteral("Прочее"));
    // The help button's enabled state follows whichever tab is current.
    connect(m_pages, &QTabWidget::currentChanged, this, &TfrmOptions::updateHelpButton);

    m_btnHelp = named<QPushButton>("btnHelp", QStringLiteral("Справка"));
    auto *ok = named<QPushButton>("btnOk", QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = named<QPushButton>("btnCancel", QStringLiteral("Отмена"));
    // The topic is looked up for the current page index at click time. updateHelpButton disables
    // the button on pages whose topic is empty.
    connect(m_btnHelp, &QPushButton::clicked, this,
            [this]() { ShowHelpTopic(OptionsDialogModel::helpTopic(m_pages->currentIndex()), this); });
    connect(ok, &QPushButton::clicked, this, &TfrmOptions::takeOptions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnHelp);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    // Sets the help button for the first tab, because no currentChanged signal has fired yet.
    updateHelpButton();
    TranslateForm(this);
}

QWidget *TfrmOptions::buildConnectionPage()
{
    auto *page = named<QWidget>("tsConnection");

    m_rbLocal = named<QRadioButton>("rbLocalConnect",
                                    QStringLiteral("Локальное; подключение к базе данных на этом же компьютере"));
    m_rbLAN = named<QRadioButton>("rbRemoteLANConnect",
                                  QStringLiteral("Удаленное; подключение к серверу в локальной сети"));
    m_rbInt = named<QRadioButton>(
        "rbRemoteIntConnect", QStringLiteral("Удаленное; подключение к интернет-серверу KALMIRA (SaaS-режим)"));
    // Button ids 1 to 3 are the connectKind values that fill, checkedKind and updateKindControls
    // use.
    auto *kinds = new QButtonGroup(page);
    kinds->addButton(m_rbLocal, 1);
    kinds->addButton(m_rbLAN, 2);
    kinds->addButton(m_rbInt, 3);
    // idToggled fires for the button going off as well as for the one going on, so reacting only
    // to checked updates the panels once per switch. While fill clears every button, no update
    // runs, and fill calls updateKindControls itself.
    connect(kinds, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            updateKindControls();
    });

    // Local file
    m_pnlLocal = named<QWidget>("pnlLocal");
    m_edLocalDBName = named<QLineEdit>("edLocalDBName");
    auto *browse = named<QPushButton>("btnLocalDBName", QStringLiteral("..."));
    connect(browse, &QPushButton::clicked, this, &TfrmOptions::chooseLocalFile);
    auto *localForm = new QFormLayout(m_pnlLocal);
    localForm->setContentsMargins(0, 0, 0, 0);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_edLocalDBName);
    fileRow->addWidget(browse);
    localForm->addRow(QStringLiteral("Файл базы данных"), fileRow);
    localForm->labelForField(fileRow)->setObjectName(QStringLiteral("lbLocalDBName"));

    // Server in the local network
    m_edLANServer = named<QLineEdit>("edRemoteLANServer");
    m_edLANFilename = named<QLineEdit>("edRemoteLANFilename");
    m_edLANLogin = named<QLineEdit>("edRemoteLANLogin");
    m_edLANPassword = named<QLineEdit>("edRemoteLANPassword");
    auto *changeLAN = named<QPushButton>("btnChangeLANPassword", QStringLiteral("Изменить"));
    // The member is passed by reference, so changePassword writes the new password straight into
    // m_lanPassword and refreshes the masked field.
    connect(changeLAN, &QPushButton::clicked, this, [this]() { changePassword(m_lanPassword, m_edLANPassword); });
    m_pnlLAN = serverPanel("pnlRemoteLAN", m_edLANServer, m_edLANFilename, m_edLANLogin, m_edLANPassword, changeLAN);

    // Internet server
    m_edIntServer = named<QLineEdit>("edRemoteIntServer");
    m_edIntFilename = named<QLineEdit>("edRemoteIntFilename");
    m_edIntLogin = named<QLineEdit>("edRemoteIntLogin");
    m_edIntPassword = named<QLineEdit>("edRemoteIntPassword");
    auto *changeInt = named<QPushButton>("btnChangeIntPassword", QStringLiteral("Изменить"));
    connect(changeInt, &QPushButton::clicked, this, [this]() { changePassword(m_intPassword, m_edIntPassword); });
    m_pnlInt = serverPanel("pnlRemoteInt", m_edIntServer, m_edIntFilename, m_edIntLogin, m_edIntPassword, changeInt);

    // Backups of the local file
    m_chbAutoBackup = named<QCheckBox>("chbAutoBackup",
                                       QStringLiteral("При закрытии программы делать резервную копию базы данных"));
    m_chbDeleteOldBackups = named<QCheckBox>("chbDeleteOldBackups", QStringLiteral("Удалять резервные копии старше, дней"));
    // The day count is plain text; collect passes it unchanged into Values, and any check on it is
    // left to OptionsDialogModel::validate.
    m_edDeleteOldBackupsDays = named<QLineEdit>("edDeleteOldBackupsDays");
    m_edDeleteOldBackupsDays->setMaximumWidth(80);
    auto *daysRow = new QHBoxLayout;
    daysRow->addWidget(m_chbDeleteOldBackups);
    daysRow->addWidget(m_edDeleteOldBackupsDays);
    daysRow->addStretch();

    auto *user = named<QGroupBox>("gbDefaultUser", QStringLiteral("Пользователь программы по умолчанию"));
    m_edDefaultUserName = named<QLineEdit>("edDefaultUserName");
    m_edDefaultPassword = named<QLineEdit>("edDefaultPassword");
    // Unlike the server passwords, the default password is an ordinary masked-echo edit whose text
    // collect reads directly.
    m_edDefaultPassword->setEchoMode(QLineEdit::Password);
    auto *userForm = new QFormLayout(user);
    userForm->addRow(QStringLiteral("Имя"), m_edDefaultUserName);
    userForm->addRow(QStringLiteral("Пароль"), m_edDefaultPassword);
    userForm->labelForField(m_edDefaultUserName)->setObjectName(QStringLiteral("lbDefaultUserName"));
    userForm->labelForField(m_edDefaultPassword)->setObjectName(QStringLiteral("lbDefaultPassword"));

    m_chbAutoConnect = named<QCheckBox>("chbAutoConnect",
                                        QStringLiteral("Подключаться к базе данных при запуске программы"));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_rbLocal);
    layout->addWidget(m_rbLAN);
    layout->addWidget(m_rbInt);
    layout->addWidget(m_pnlLocal);
    layout->addWidget(m_pnlLAN);
    layout->addWidget(m_pnlInt);
    layout->addWidget(m_chbAutoBackup);
    layout->addLayout(daysRow);
    layout->addWidget(user);
    layout->addWidget(m_chbAutoConnect);
    layout->addStretch();
    return page;
}

QWidget *TfrmOptions::buildFiscalPage()
{
    auto *page = named<QWidget>("tsFR");
    m_cbFRType = named<QComboBox>("cbFRType");
    // The item order defines the register type: chosenFRType turns index 0 into type 1 and index 1
    // into type 2.
    m_cbFRType->addItems({QStringLiteral("ШТРИХ-М"), QStringLiteral("АТОЛ")});
    m_chbMenuVisible = named<QCheckBox>("chbMenuVisible", QStringLiteral("Отображать пункт главного меню ФР"));
    m_chbAfterPrintCheck = named<QCheckBox>("chbAfterPrintCheck_SaveNClose",
                                            QStringLiteral("Сохранять и закрывать документ после печати чека"));
    m_chbProhibRepCheck = named<QCheckBox>("chbProhibRepCheck", QStringLiteral("Запрет на повторную печать чека"));
    m_edPaperWidth = named<QLineEdit>("edPaperWidth");
    m_edTovarNameStrCount = named<QSpinBox>("edTovarNameStrCount");
    // The spin box range comes from the model's limits, so a stored count outside them is clamped
    // when fill sets it.
    m_edTovarNameStrCount->setRange(OptionsDialogModel::MinTovarNameStrCount, OptionsDialogModel::MaxTovarNameStrCount);

    // The driver tests act once the program gives the register's tools.
    auto *testCheck = named<QPushButton>("btnTestCheck", QStringLiteral("Пробный чек"));
    auto *beep = named<QPushButton>("btnBeep", QStringLiteral("Звуковой сигнал"));
    auto *setup = named<QPushButton>("btnDriverSetup", QStringLiteral("Настройка драйвера..."));
    // Kept as a list so setRegisterTools and runRegisterTool can enable or disable all three
    // buttons together.
    m_registerButtons = {testCheck, beep, setup};
    for (QPushButton *button : std::as_const(m_registerButtons)) {
        button->setEnabled(false);
        button->setToolTip(QString::fromUtf8(fiscalNotReady));
    }
    // Each tool reads chosenFRType when clicked, so the test uses the type currently picked in the
    // combo rather than the saved setting.
    connect(testCheck, &QPushButton::clicked, this, [this]() {
        runRegisterTool([this]() { return m_registerTools->testReceipt(chosenFRType()); });
    });
    connect(beep, &QPushButton::clicked, this, [this]() {
        runRegisterTool([this]() { return m_registerTools->beep(chosenFRType()); });
    });
    connect(setup, &QPushButton::clicked, this, [this]() {
        // The dialog is passed as the parent for the driver's own settings window.
        runRegisterTool([this]() { return m_registerTools->driverSettings(chosenFRType(), this); });
    });
    // Shows the string returned by the last tool run; fill clears it on every show.
    m_edFRResult = named<QLineEdit>("edFRResult");
    m_edFRResult->setReadOnly(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Тип фискального регистратора"), m_cbFRType);
    form->addRow(QStringLiteral("Ширина чековой ленты, символов"), m_edPaperWidth);
    form->addRow(QStringLiteral("Строк на наименование товара"), m_edTovarNameStrCount);
    form->labelForField(m_cbFRType)->setObjectName(QStringLiteral("lbFRType"));
    form->labelForField(m_edPaperWidth)->setObjectName(QStringLiteral("lbPaperWidth"));
    form->labelForField(m_edTovarNameStrCount)->setObjectName(QStringLiteral("lbTovarNameStrCount"));
    auto *tests = new QHBoxLayout;
    tests->addWidget(testCheck);
    tests->addWidget(beep);
    tests->addWidget(setup);
    tests->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_chbMenuVisible);
    layout->addWidget(m_chbAfterPrintCheck);
    layout->addWidget(m_chbProhibRepCheck);
    layout->addLayout(tests);
    layout->addWidget(m_edFRResult);
    layout->addStretch();
    return page;
}

QWidget *TfrmOptions::buildLanguagePage()
{
    auto *page = named<QWidget>("tsLanguage");
    m_rbRussian = named<QRadioButton>("rbLanguageRussian", QStringLiteral("Русский"));
    m_rbEnglish = named<QRadioButton>("rbLanguageEnglish", QStringLiteral("Английский"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_rbRussian);
    layout->addWidget(m_rbEnglish);
    layout->addWidget(named<QLabel>("lbLanguageNote", QStringLiteral("Язык интерфейса изменится при следующем запуске программы."), page));
    layout->addStretch();
    return page;
}

QWidget *TfrmOptions::buildOtherPage()
{
    auto *page = named<QWidget>("tsOther");
    m_cbSortPostav = sortCombo("cbSortPostav");
    m_cbSortPokup = sortCombo("cbSortPokup");
    m_cbSortCagent = sortCombo("cbSortCagent");
    m_chbGotoEnter = named<QCheckBox>("chbGotoEnter", QStringLiteral("Переходить по Enter в диалоговых окнах"));
    m_chbShowId = named<QCheckBox>("chbShowId", QStringLiteral("Выводить коды в выпадающих списках"));
    m_chbShowPicture = named<QCheckBox>(
        "chbShowPicture", QStringLiteral("Показывать изображение товара в окне добавления/редакт-я товара"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Сортировка поставщиков"), m_cbSortPostav);
    form->addRow(QStringLiteral("Сортировка покупателей"), m_cbSortPokup);
    form->addRow(QStringLiteral("Сортировка контрагентов"), m_cbSortCagent);
    form->labelForField(m_cbSortPostav)->setObjectName(QStringLiteral("lbSortPostav"));
    form->labelForField(m_cbSortPokup)->setObjectName(QStringLiteral("lbSortPokup"));
    form->labelForField(m_cbSortCagent)->setObjectName(QStringLiteral("lbSortCagent"));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_chbGotoEnter);
    layout->addWidget(m_chbShowId);
    layout->addWidget(m_chbShowPicture);
    layout->addStretch();
    return page;
}

// For example, ШТРИХ-М at index 0 gives 1 and АТОЛ at index 1 gives 2; with no selection,
// currentIndex is -1 and the result is 0.
int TfrmOptions::chosenFRType() const
{
    return m_cbFRType->currentIndex() + 1;
}

// Passing null disables the test buttons again and restores the not-ready tooltip; a non-null
// object enables them and clears the tooltip.
void TfrmOptions::setRegisterTools(RegisterTools *tools)
{
    m_registerTools = tools;
    for (QPushButton *button : std::as_const(m_registerButtons)) {
        button->setEnabled(tools != nullptr);
        button->setToolTip(tools ? QString() : QString::fromUtf8(fiscalNotReady));
    }
}

// Does nothing without register tools. Otherwise it clears the result line and disables the
// buttons for the call, so no second tool can start while one is still running.
void TfrmOptions::runRegisterTool(const std::function<QString()> &tool)
{
    if (!m_registerTools)
        return;
    m_edFRResult->clear();
    for (QPushButton *button : std::as_const(m_registerButtons))
        button->setEnabled(false);
    // The tool runs synchronously, and the string it returns becomes the result text. The buttons
    // are re-enabled afterwards in every case.
    const QString result = tool();
    m_edFRResult->setText(result);
    for (QPushButton *button : std::as_const(m_registerButtons))
        button->setEnabled(true);
}

// Only non-spontaneous shows reload the options, so a show coming from the window system keeps
// edits in progress. Opening the dialog again after Cancel starts from the session's options, not
// from the abandoned edits.
void TfrmOptions::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        fill(OptionsDialogModel::fromOptions(m_session.TMyApplicationOptions));
    QDialog::showEvent(event);
}

void TfrmOptions::fill(const OptionsDialogModel::Values &values)
{
    // No kind checked for a kind the dialog does not know; Ok then keeps it.
    QButtonGroup *kinds = m_rbLocal->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is turned
    // off briefly to clear all three buttons.
    kinds->setExclusive(false);
    for (QRadioButton *kind : {m_rbLocal, m_rbLAN, m_rbInt})
        kind->setChecked(false);
    kinds->setExclusive(true);
    // With any value other than 1, 2 or 3, no button stays checked, and checkedKind reports 0.
    if (values.connectKind == 1)
        m_rbLocal->setChecked(true);
    else if (values.connectKind == 2)
        m_rbLAN->setChecked(true);
    else if (values.connectKind == 3)
        m_rbInt->setChecked(true);

    m_edLocalDBName->setText(values.localDBName);
    m_chbAutoBackup->setChecked(values.autoBackup);
    m_chbDeleteOldBackups->setChecked(values.deleteOldBackups);
    m_edDeleteOldBackupsDays->setText(values.deleteOldBackupsDays);
    m_edLANServer->setText(values.lanServer);
    m_edLANFilename->setText(values.lanFilename);
    m_edLANLogin->setText(values.lanLogin);
    // The real password is kept in the member; the field receives only its mask.
    m_lanPassword = values.lanPassword;
    m_edLANPassword->setText(OptionsDialogModel::masked(m_lanPassword));
    m_edIntServer->setText(values.intServer);
    m_edIntFilename->setText(values.intFilename);
    m_edIntLogin->setText(values.intLogin);
    m_intPassword = values.intPassword;
    m_edIntPassword->setText(OptionsDialogModel::masked(m_intPassword));
    m_edDefaultUserName->setText(values.defaultUserName);
    m_edDefaultPassword->setText(values.defaultPassword);
    m_chbAutoConnect->setChecked(values.autoConnect);

    m_cbFRType->setCurrentIndex(values.frTypeIndex);
    m_chbMenuVisible->setChecked(values.menuVisible);
    m_chbAfterPrintCheck->setChecked(values.afterPrintCheckSaveNClose);
    m_chbProhibRepCheck->setChecked(values.prohibRepCheck);
    m_edPaperWidth->setText(values.paperWidth);
    m_edTovarNameStrCount->setValue(values.tovarNameStrCount);
    m_edFRResult->clear();

    (values.languageId == 2 ? m_rbEnglish : m_rbRussian)->setChecked(true);

    m_cbSortPostav->setCurrentIndex(values.sortPostavIndex);
    m_cbSortPokup->setCurrentIndex(values.sortPokupIndex);
    m_cbSortCagent->setCurrentIndex(values.sortCagentIndex);
    m_chbGotoEnter->setChecked(values.gotoEnter);
    m_chbShowId->setChecked(values.showId);
    m_chbShowPicture->setChecked(values.showPicture);

    // Called explicitly because when no kind ends up checked, no idToggled fires, and the previous
    // kind's panel would otherwise stay visible.
    updateKindControls();
}

// Reads every widget into a fresh Values. The server passwords come from the members, not from the
// masked fields.
OptionsDialogModel::Values TfrmOptions::collect() const
{
    OptionsDialogModel::Values values;
    values.connectKind = checkedKind();
    values.localDBName = m_edLocalDBName->text();
    values.autoBackup = m_chbAutoBackup->isChecked();
    values.deleteOldBackups = m_chbDeleteOldBackups->isChecked();
    values.deleteOldBackupsDays = m_edDeleteOldBackupsDays->text();
    values.lanServer = m_edLANServer->text();
    values.lanFilename = m_edLANFilename->text();
    values.lanLogin = m_edLANLogin->text();
    values.lanPassword = m_lanPassword;
    values.intServer = m_edIntServer->text();
    values.intFilename = m_edIntFilename->text();
    values.intLogin = m_edIntLogin->text();
    values.intPassword = m_intPassword;
    values.defaultUserName = m_edDefaultUserName->text();
    values.defaultPassword = m_edDefaultPassword->text();
    values.autoConnect = m_chbAutoConnect->isChecked();

    values.frTypeIndex = m_cbFRType->currentIndex();
    values.menuVisible = m_chbMenuVisible->isChecked();
    values.afterPrintCheckSaveNClose = m_chbAfterPrintCheck->isChecked();
    values.prohibRepCheck = m_chbProhibRepCheck->isChecked();
    values.paperWidth = m_edPaperWidth->text();
    values.tovarNameStrCount = m_edTovarNameStrCount->value();

    // Mirrors fill: English gives 2, and anything else is stored as 1.
    values.languageId = m_rbEnglish->isChecked() ? 2 : 1;

    values.sortPostavIndex = m_cbSortPostav->currentIndex();
    values.sortPokupIndex = m_cbSortPokup->currentIndex();
    values.sortCagentIndex = m_cbSortCagent->currentIndex();
    values.gotoEnter = m_chbGotoEnter->isChecked();
    values.showId = m_chbShowId->isChecked();
    values.showPicture = m_chbShowPicture->isChecked();
    return values;
}

// Returns 0 when no button is checked, which happens when fill was given a kind the dialog does
// not know.
int TfrmOptions::checkedKind() const
{
    if (m_rbLocal->isChecked())
        return 1;
    if (m_rbLAN->isChecked())
        return 2;
    if (m_rbInt->isChecked())
        return 3;
    return 0;
}

// Shows only the panel for the checked kind, so kind 0 hides all three. The backup controls are
// enabled according to OptionsDialogModel::localOnlyControlsEnabled for that kind.
void TfrmOptions::updateKindControls()
{
    const int kind = checkedKind();
    m_pnlLocal->setVisible(kind == 1);
    m_pnlLAN->setVisible(kind == 2);
    m_pnlInt->setVisible(kind == 3);
    const bool local = OptionsDialogModel::localOnlyControlsEnabled(kind);
    m_chbAutoBackup->setEnabled(local);
    m_chbDeleteOldBackups->setEnabled(local);
    m_edDeleteOldBackupsDays->setEnabled(local);
}

void TfrmOptions::updateHelpButton()
{
    // Disables the button on pages whose help topic is an empty string.
    m_btnHelp->setEnabled(!OptionsDialogModel::helpTopic(m_pages->currentIndex()).isEmpty());
}

void TfrmOptions::chooseLocalFile()
{
    // The file dialog opens in the folder of the current path. A cancelled dialog returns an empty
    // string, and the field keeps its text.
    const QString current = m_edLocalDBName->text();
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("База данных"),
                                                      QFileInfo(current).absolutePath(),
                                                      QStringLiteral("База данных (*.fdb *.FDB)"));
    if (!file.isEmpty())
        m_edLocalDBName->setText(file);
}

// If the dialog is cancelled, both the stored password and its masked display stay unchanged.
void TfrmOptions::changePassword(QString &password, QLineEdit *display)
{
    if (m_changePassword->exec() != QDialog::Accepted)
        return;
    password = m_changePassword->password();
    display->setText(OptionsDialogModel::masked(password));
}

// On a validation problem, switches to the page it names, shows its message and focuses and
// selects the named field if it is a QLineEdit. The dialog then stays open and nothing is applied.
void TfrmOptions::takeOptions()
{
    const OptionsDialogModel::Values values = collect();
    if (const auto problem = OptionsDialogModel::validate(values)) {
        m_pages->setCurrentIndex(problem->page);
        MessageBoxApp(problem->message, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        if (auto *field = findChild<QLineEdit *>(problem->control)) {
            field->setFocus();
            field->selectAll();
        }
        return;
    }

    // The values are applied to the session before saving. If saving fails, the user is only
    // warned: the new options stay in force for this run and the dialog still closes as accepted.
    OptionsDialogModel::apply(values, m_session.TMyApplicationOptions);
    if (!SaveOptions(m_session)) {
        MessageBoxApp(QStringLiteral("Не удалось записать настройки рабочего места в файл %1.\n"
                                     "Настройки действуют до закрытия программы.")
                          .arg(Registry::defaultFilePath()),
                      QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
    }
    // Emitted before accept, once the session options already hold the new values.
    emit optionsApplied();
    accept();
}
