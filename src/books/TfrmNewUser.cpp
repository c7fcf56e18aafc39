/*
 * Builds the user edit form: a tab widget with the user record and its rights, plus the logic to
 * save them. m_lists holds the user's rights lists, built from the session. showEvent opens them
 * for an existing user by the record's ID, and the destructor closes them. The page builders
 * collect notes and rights buttons. showEvent then shows the notes and disables the buttons while
 * the record is new, because the lists have nothing to show before the user is saved. store()
 * posts pending list edits and hands the record and every active list to SaveEditedRecord. A
 * callback sets a typed password through P_SET_PASSWORD as a hash.
 */
#include "TfrmNewUser.h"

#include "TfrmDostup.h"
#include "TfrmNewDostupD.h"
#include "TfrmNewSDostup.h"

#include "common/Language.h"
#include "common/PasswordHash.h"
#include "common/RequiredFields.h"
#include "platform/data/StoredProc.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/RowGrid.h"
#include "shell/Session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Returns a check box named "chb" plus the field, e.g. "chbWORK_DB", tied to that field of the
// user record by a CheckBoxBinding.
QCheckBox *flagBox(DataSet &user, QWidget *parent, const QString &caption, const char *field)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("chb") + QLatin1String(field));
    new CheckBoxBinding(&user, QLatin1String(field), box);
    return box;
}

} // namespace

TfrmNewUser::TfrmNewUser(Session &session, DataSet &dataSet, bool isNew, QWidget *parent)
    : TfrmNewItem(dataSet, isNew, parent)
    , m_session(session)
    , m_lists(session)
{
    setObjectName(QStringLiteral("frmNewUser"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_user"), QStringLiteral("Пользователь")));
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    // Each page builder appends to m_newUserNotes and m_rightsButtons. The pages must all exist
    // before showEvent switches those widgets for new and existing records.
    auto *pages = new QTabWidget(mainPanel());
    pages->setObjectName(QStringLiteral("PageControl"));
    pages->addTab(mainPage(), QStringLiteral("Основное"));
    pages->addTab(warehousesPage(), QStringLiteral("Склады"));
    pages->addTab(documentsPage(), QStringLiteral("Документы"));
    pages->addTab(accessPage(), QStringLiteral("Доступ"));
    pages->addTab(generalPage(), QStringLiteral("Общее"));
    pages->addTab(applicationsPage(), QStringLiteral("Приложения"));
    formLayout()->addRow(pages);
    resize(560, 480);
}

TfrmNewUser::~TfrmNewUser()
{
    // Closes the rights lists that showEvent opened for an existing user.
    m_lists.close();
}

QWidget *TfrmNewUser::mainPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsMain"));
    auto *form = new QFormLayout(page);
    const auto edit = [&](const QString &caption, const char *field) {
        auto *line = new QLineEdit(page);
        line->setObjectName(QStringLiteral("ed") + QLatin1String(field));
        new LineEditBinding(&dataSet(), QLatin1String(field), line);
        form->addRow(caption, line);
        return line;
    };
    edit(QStringLiteral("Логин"), "LOGIN");
    // The password edit is not bound to the data set. Its text is read only in store(), so the
    // record never holds the plain password.
    m_password = new QLineEdit(page);
    m_password->setObjectName(QStringLiteral("edPASSWD"));
    m_password->setEchoMode(QLineEdit::Password);
    // For an existing user the placeholder tells that an empty field keeps the current password. A
    // new record shows no placeholder.
    m_password->setPlaceholderText(isNewRecord() ? QString() : QStringLiteral("не менять"));
    form->addRow(QStringLiteral("Пароль"), m_password);
    edit(QStringLiteral("ФИО"), "FIO");
    edit(QStringLiteral("Комментарий"), "COMMENT");
    return page;
}

// Builds a read-only grid over a rights list with one column per given field name. The grid has no
// parent here; adding it to the page's layout reparents it to the page.
QTableView *TfrmNewUser::listGrid(DataSet &list, const char *name, const QStringList &fields)
{
    auto *grid = new QTableView;
    grid->setObjectName(QLatin1String(name));
    SetUpRowGrid(grid);
    auto *model = new DataSetModel(&list, grid);
    model->setReadOnly(true);
    QList<GridColumn> columns;
    for (const QString &field : fields)
        columns << GridColumn{field, QString(), true, 0};
    grid->setModel(model);
    model->setColumns(columns);
    model->bindSelection(grid);
    return grid;
}

QWidget *TfrmNewUser::warehousesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsSklad"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Права на складах"), page));
    // Warehouse rights show the SKLAD_NAME and DOSTUP_NAME columns of m_lists.warehouses.
    QTableView *grid = listGrid(m_lists.warehouses, "dbgSklad", {QStringLiteral("SKLAD_NAME"), QStringLiteral("DOSTUP_NAME")});
    layout->addWidget(grid, 1);
    auto *note = new QLabel(QStringLiteral("Чтобы появился список прав - сохраните пользователя *"), page);
    note->setObjectName(QStringLiteral("lbNoteSklad"));
    m_newUserNotes << note;
    layout->addWidget(note);
    auto *edit = new QPushButton(QStringLiteral("Редактировать"), page);
    edit->setObjectName(QStringLiteral("btnEditSklad"));
    m_rightsButtons << edit;
    connect(edit, &QPushButton::clicked, this, &TfrmNewUser::editWarehouse);
    // The grid stays enabled for a new record while the button does not, so a double-click is
    // ignored until the user exists.
    connect(grid, &QTableView::doubleClicked, this, [this]() {
        if (!isNewRecord())
            editWarehouse();
    });
    layout->addWidget(edit, 0, Qt::AlignLeft);
    return page;
}

QWidget *TfrmNewUser::documentsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsDocs"));
    auto *layout = new QVBoxLayout(page);
    QTableView *grid = listGrid(m_lists.documents, "dbgDocs",
                                {QStringLiteral("KINDDOC_NAME"), QStringLiteral("DOSTUPD_NAME"), QStringLiteral("DOP")});
    layout->addWidget(grid, 1);
    auto *note = new QLabel(QStringLiteral("Чтобы появился список прав - сохраните пользователя *"), page);
    note->setObjectName(QStringLiteral("lbNoteDocs"));
    m_newUserNotes << note;
    layout->addWidget(note);
    auto *edit = new QPushButton(QStringLiteral("Редактировать"), page);
    edit->setObjectName(QStringLiteral("btnEditDocs"));
    m_rightsButtons << edit;
    connect(edit, &QPushButton::clicked, this, &TfrmNewUser::editDocumentKind);
    // Same guard as on the warehouse grid: a double-click opens the editor only for a saved user.
    connect(grid, &QTableView::doubleClicked, this, [this]() {
        if (!isNewRecord())
            editDocumentKind();
    });
    layout->addWidget(edit, 0, Qt::AlignLeft);
    return page;
}

QWidget *TfrmNewUser::accessPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsAccess"));
    auto *layout = new QVBoxLayout(page);
    // count is a reference to a member pointer, so each call fills m_booksCount or m_reportsCount.
    // showCounts() dereferences those pointers and needs this page built first.
    const auto group = [&](const QString &title, const char *countName, const char *buttonName, QLineEdit *&count,
                           void (TfrmNewUser::*choose)()) {
        auto *box = new QGroupBox(title, page);
        auto *row = new QHBoxLayout(box);
        count = new QLineEdit(box);
        count->setObjectName(QLatin1String(countName));
        count->setReadOnly(true);
        auto *button = new QPushButton(QStringLiteral("Настроить..."), box);
        button->setObjectName(QLatin1String(buttonName));
        m_rightsButtons << button;
        connect(button, &QPushButton::clicked, this, choose);
        row->addWidget(count, 1);
        row->addWidget(button);
        layout->addWidget(box);
    };
    group(QStringLiteral("Справочники"), "edBooksCount", "btnBooks", m_booksCount, &TfrmNewUser::chooseBooks);
    group(QStringLiteral("Отчеты"), "edReportsCount", "btnReports", m_reportsCount, &TfrmNewUser::chooseReports);
    auto *note = new QLabel(QStringLiteral("Чтобы появился список прав - сохраните пользователя *"), page);
    note->setObjectName(QStringLiteral("lbNoteAccess"));
    m_newUserNotes << note;
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

QWidget *TfrmNewUser::generalPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(flagBox(dataSet(), page, QStringLiteral("Дата только текущая"), "MAN_DATE_CUR"));
    layout->addWidget(flagBox(dataSet(), page, QStringLiteral("Дата текущая или позднее"), "MAN_DATE_CURORMORE"));
    layout->addWidget(flagBox(dataSet(), page, QStringLiteral("Доступен выбор цены реализации из списка"), "COM_SEL_REALCENA_EN"));
    layout->addStretch();
    return page;
}

QWidget *TfrmNewUser::applicationsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsApps"));
    auto *layout = new QVBoxLayout(page);
    auto *rights = new QGroupBox(QStringLiteral("Права"), page);
    auto *rightsLayout = new QVBoxLayout(rights);
    rightsLayout->addWidget(flagBox(dataSet(), rights, QStringLiteral("Управление рабочими периодами"), "WORK_RPERIOD"));
    rightsLayout->addWidget(flagBox(dataSet(), rights, QStringLiteral("Сервисные работы с базой данных"), "WORK_DB"));
    rightsLayout->addWidget(flagBox(dataSet(), rights, QStringLiteral("Выбор рабочего периода"), "CHOOSE_RPERIOD"));
    layout->addWidget(rights);

    auto *workplace = new QGroupBox(QStringLiteral("Рабочее место"), page);
    workplace->setObjectName(QStringLiteral("rgRM"));
    auto *workplaceLayout = new QVBoxLayout(workplace);
    // Button ids 0 and 1 are the values written to RM. The radios are named "rbRM0" and "rbRM1",
    // which showEvent looks up by name.
    auto *kinds = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("Интерфейс менеджера"), QStringLiteral("Интерфейс кассира")};
    for (int kind = 0; kind < captions.size(); ++kind) {
        auto *radio = new QRadioButton(captions.at(kind), workplace);
        radio->setObjectName(QStringLiteral("rbRM%1").arg(kind));
        kinds->addButton(radio, kind);
        workplaceLayout->addWidget(radio);
    }
    // A click writes RM only while the record is being edited; otherwise the radio changes but the
    // record keeps its value.
    connect(kinds, &QButtonGroup::idClicked, this, [this](int kind) {
        if (dataSet().isEditing())
            dataSet().setValue(QStringLiteral("RM"), kind);
    });
    // Skips when the set is closed, or empty and not editing, since then there is no row to read
    // RM from. An RM with no matching id, e.g. 5, gives a null button and leaves the radios as
    // they are.
    const auto showKind = [this, kinds]() {
        if (!dataSet().isActive() || (dataSet().isEmpty() && !dataSet().isEditing()))
            return;
        if (QAbstractButton *button = kinds->button(dataSet().field(QStringLiteral("RM"))->asInteger()))
            button->setChecked(true);
    };
    // Re-syncing on both state and field changes keeps the radios right after the record is
    // opened, cancelled or changed elsewhere.
    connect(&dataSet(), &DataSet::stateChanged, this, showKind);
    connect(&dataSet(), &DataSet::fieldValueChanged, this, showKind);
    layout->addWidget(workplace);

    layout->addWidget(flagBox(dataSet(), page, QStringLiteral("Доступно приложение \"Менеджер\""), "APP_MANAG"));
    layout->addWidget(flagBox(dataSet(), page, QStringLiteral("Доступно приложение \"Продавец\""), "APP_PROD"));
    layout->addWidget(flagBox(dataSet(), page, QStringLiteral("Доступны документы других пользователей"), "PROD_EN_OTHDOCS"));
    layout->addWidget(flagBox(dataSet(), page, QStringLiteral("Доступно редактирование цен"), "PROD_EN_CHCENA"));
    layout->addStretch();
    return page;
}

// Opening the rights lists waits until the form is shown, and happens only for an existing user,
// because a new record has no ID to load them by.
void TfrmNewUser::showEvent(QShowEvent *event)
{
    TfrmNewItem::showEvent(event);
    if (!isNewRecord())
        m_lists.open(dataSet().field(QStringLiteral("ID"))->asInteger());
    for (QLabel *note : std::as_const(m_newUserNotes))
        note->setVisible(isNewRecord());
    for (QPushButton *button : std::as_const(m_rightsButtons))
        button->setEnabled(!isNewRecord());
    // Checks the radio by name from the current RM, e.g. RM = 1 selects "rbRM1". This covers the
    // case where no data-set signal has fired since the page was built.
    if (QAbstractButton *kind = findChild<QAbstractButton *>(QStringLiteral("rbRM%1").arg(dataSet().field(QStringLiteral("RM"))->asInteger())))
        kind->setChecked(true);
    showCounts();
}

// Counts are the rows of the book and report lists whose BENABLED or RENABLED flag is set, as
// countEnabled computes them.
void TfrmNewUser::showCounts()
{
    m_booksCount->setText(QStringLiteral("Доступно справочников: ")
                          + QString::number(UserRightsLists::countEnabled(m_lists.books, QStringLiteral("BENABLED"))));
    m_reportsCount->setText(QStringLiteral("Доступно отчетов: ")
                            + QString::number(UserRightsLists::countEnabled(m_lists.reports, QStringLiteral("RENABLED"))));
}

void TfrmNewUser::editWarehouse()
{
    // Needs a saved user and at least one warehouse row. The dialog works on m_lists.warehouses
    // itself, so its edits are posted and saved with the user in store().
    if (isNewRecord() || m_lists.warehouses.isEmpty())
        return;
    TfrmNewSDostup dialog(m_session, m_lists.warehouses, this);
    dialog.exec();
}

void TfrmNewUser::editDocumentKind()
{
    if (isNewRecord() || m_lists.documents.isEmpty())
        return;
    TfrmNewDostupD dialog(m_session, m_lists.documents, this);
    dialog.exec();
}

void TfrmNewUser::chooseBooks()
{
    if (isNewRecord())
        return;
    TfrmDostup dialog(m_lists.books, QStringLiteral("BOOK_NAME"), QStringLiteral("BENABLED"), QStringLiteral("Доступ к справочникам"), this);
    // Counts are refreshed only when the dialog is accepted; a cancelled dialog leaves the shown
    // numbers as they were.
    if (dialog.exec() == QDialog::Accepted)
        showCounts();
}

void TfrmNewUser::chooseReports()
{
    if (isNewRecord())
        return;
    TfrmDostup dialog(m_lists.reports, QStringLiteral("REPORT_NAME"), QStringLiteral("RENABLED"), QStringLiteral("Доступ к отчетам"), this);
    if (dialog.exec() == QDialog::Accepted)
        showCounts();
}

bool TfrmNewUser::check()
{
    // Only the login and full name are required. The password field is not checked here.
    return CheckRequiredFields(dataSet(), {{QStringLiteral("Логин"), QStringLiteral("LOGIN")}, {QStringLiteral("ФИО"), QStringLiteral("FIO")}},
                               this);
}

RecordSaveResult TfrmNewUser::store()
{
    // A password of spaces only is no password.
    const QString password = m_password->text().trimmed();
    // Pending edits in the rights lists are posted first, so they are part of the same save as the
    // user record.
    m_lists.postEdits();
    QList<DataSet *> lists;
    // Only opened lists are saved. For a new user none are opened, so just the record and the
    // password are stored.
    for (DataSet *list : m_lists.all())
        if (list->isActive())
            lists << list;
    const QSqlDatabase db = m_session.database();
    // With an empty password the callback does nothing and the old hash stays. Otherwise it passes
    // the record's ID and the hash of the trimmed text, e.g. " abc " is hashed as "abc", to
    // P_SET_PASSWORD.
    RecordSaveResult result = SaveEditedRecord(dataSet(), lists, [&]() {
        if (password.isEmpty())
            return;
        StoredProc set(QStringLiteral("P_SET_PASSWORD"), db);
        set.setParam(QStringLiteral("USER_ID"), dataSet().field(QStringLiteral("ID"))->asInteger());
        set.setParam(QStringLiteral("HASH"), PasswordHash::make(password));
        set.execute();
    });
    if (result.saved)
        m_password->clear();
    return result;
}
