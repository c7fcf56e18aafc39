/*
 * Builds the database clearing dialog: two groups of check boxes, all checked at the start, plus a
 * pair of administrator password fields. follow ties a master box to a dependent one on each
 * click. updateDependencies then enables, disables and forces boxes so that each "create" box can
 * be used only while its matching "clear" box is checked. choice gathers the boxes, the current
 * month's dates and the password into a ClearChoice. accept checks that choice and the password
 * pair, and asks for a final Yes before closing the dialog with OK.
 */
#include "TfrmClearDB.h"

#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmClearDB::TfrmClearDB(const QString &databaseName, const QDate &today, QWidget *parent)
    : QDialog(parent)
    , m_databaseName(databaseName)
    , m_first(today.year(), today.month(), 1)
    , m_last(today.year(), today.month(), today.daysInMonth())
{
    setObjectName(QStringLiteral("frmClearDB"));
    setWindowTitle(QStringLiteral("Очистить базу данных"));

    auto *docsGroup = new QGroupBox(QStringLiteral("Удалить документы"), this);
    docsGroup->setObjectName(QStringLiteral("gbDocs"));
    m_docs = box("chbDocs", QStringLiteral("Удалитьтолько документы (рабочие периоды останутся)"));
    m_periods = box("chbRabPer", QStringLiteral("Удалить все рабочие периоды и документы в них"));
    // The caption shows the period's two dates in the program's short date format.
    m_createPeriod = box("chbCreateRabPer", QStringLiteral("Создать рабочий период ") + m_first.toString(RegionalForm::ShortDateFormat)
                                                + QStringLiteral(" - ") + m_last.toString(RegionalForm::ShortDateFormat));
    auto *docsLayout = new QVBoxLayout(docsGroup);
    for (QCheckBox *check : {m_docs, m_periods, m_createPeriod})
        docsLayout->addWidget(check);

    auto *booksGroup = new QGroupBox(QStringLiteral("Удалить содержимое справочников"), this);
    booksGroup->setObjectName(QStringLiteral("gbBooks"));
    m_goods = box("chbBookTov", QStringLiteral("Очистить справочник товаров"));
    m_units = box("chbBookEdizm", QStringLiteral("Очистить справочник единиц измерения"));
    m_places = box("chbBookSlocat", QStringLiteral("Очистить справочник мест хранения"));
    m_createWarehouse = box("chbCreateSklad", QStringLiteral("Создать склад \"Основной склад\""));
    m_counterparties = box("chbBookCagent", QStringLiteral("Очистить справочник контрагентов"));
    m_employees = box("chbBookSotrud", QStringLiteral("Очистить справочник сотрудников"));
    m_objects = box("chbBookObekt", QStringLiteral("Очистить справочник объектов"));
    m_users = box("chbBookUser", QStringLiteral("Очистить справочник пользователей"));
    m_createUser = box("chbCreateUser", QStringLiteral("Создать пользователя \"Администратор\" с паролем:"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edAdminPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password2 = new QLineEdit(this);
    m_password2->setObjectName(QStringLiteral("edAdminPassword2"));
    m_password2->setEchoMode(QLineEdit::Password);
    auto *booksLayout = new QVBoxLayout(booksGroup);
    for (QCheckBox *check : {m_goods, m_units, m_places, m_createWarehouse, m_counterparties, m_employees, m_objects,
                             m_users, m_createUser})
        booksLayout->addWidget(check);
    auto *passwords = new QFormLayout;
    // The 24-pixel left margin indents the two password rows under the create-user box.
    passwords->setContentsMargins(24, 0, 0, 0);
    passwords->addRow(QStringLiteral("Пароль"), m_password);
    passwords->addRow(QStringLiteral("Подтверждение"), m_password2);
    booksLayout->addLayout(passwords);

    // Each click on "clear periods" copies its state to "create period". Checking it also checks
    // "documents". Clicks on places and users copy their state to their own create boxes.
    follow(m_periods, m_createPeriod, true);
    follow(m_periods, m_docs, false);
    follow(m_places, m_createWarehouse, true);
    follow(m_users, m_createUser, true);
    // The password fields have no master link of their own. This toggled connection re-enables or
    // disables them whenever createUser changes, including changes made in code by
    // updateDependencies.
    connect(m_createUser, &QCheckBox::toggled, this, &TfrmClearDB::updateDependencies);

    auto *go = new QPushButton(QStringLiteral("Очистить"), this);
    go->setObjectName(QStringLiteral("btnOk"));
    go->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(go, &QPushButton::clicked, this, &TfrmClearDB::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmClearDB::reject);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_db_clear.htm"), this); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(docsGroup);
    layout->addWidget(booksGroup);
    layout->addLayout(buttons);
    // All boxes start checked, so this first pass disables and checks documents and leaves period,
    // warehouse, user and password controls enabled.
    updateDependencies();
    TranslateForm(this);
}

// Every box made here starts checked and gets its object name from the given C string.
QCheckBox *TfrmClearDB::box(const char *name, const QString &caption)
{
    auto *check = new QCheckBox(caption, this);
    check->setObjectName(QLatin1String(name));
    check->setChecked(true);
    return check;
}

void TfrmClearDB::follow(QCheckBox *master, QCheckBox *dependent, bool dependentEnabledWhenChecked)
{
    // A click on the master gives the dependent box the master's state.
    connect(master, &QCheckBox::clicked, this, [this, master, dependent, dependentEnabledWhenChecked]() {
        // With the flag set, the dependent copies the master both ways. Without it, only checking
        // the master checks the dependent, and unchecking leaves the dependent as it was.
        if (dependentEnabledWhenChecked || master->isChecked())
            dependent->setChecked(master->isChecked());
        // This runs after the copy so that enabling and forcing see the new states.
        updateDependencies();
    });
}

// Each create box is enabled only while its master is checked, and is cleared when the master is
// not. Documents work the other way round: the box is disabled and forced on while periods is
// checked, because deleting periods also deletes their documents.
void TfrmClearDB::updateDependencies()
{
    m_docs->setEnabled(!m_periods->isChecked());
    if (m_periods->isChecked())
        m_docs->setChecked(true);
    m_createPeriod->setEnabled(m_periods->isChecked());
    if (!m_periods->isChecked())
        m_createPeriod->setChecked(false);
    m_createWarehouse->setEnabled(m_places->isChecked());
    if (!m_places->isChecked())
        m_createWarehouse->setChecked(false);
    m_createUser->setEnabled(m_users->isChecked());
    if (!m_users->isChecked())
        m_createUser->setChecked(false);
    // Both password fields follow the create-user box, so they are editable only while an
    // administrator is to be created.
    const bool password = m_createUser->isChecked();
    m_password->setEnabled(password);
    m_password2->setEnabled(password);
}

// Only the first password field goes into the choice; the confirmation field is compared in
// accept. applyDependencies runs on the result before it is returned.
ClearChoice TfrmClearDB::choice() const
{
    ClearChoice choice;
    choice.docs = m_docs->isChecked();
    choice.periods = m_periods->isChecked();
    choice.createPeriod = m_createPeriod->isChecked();
    choice.goods = m_goods->isChecked();
    choice.units = m_units->isChecked();
    choice.places = m_places->isChecked();
    choice.createWarehouse = m_createWarehouse->isChecked();
    choice.counterparties = m_counterparties->isChecked();
    choice.employees = m_employees->isChecked();
    choice.objects = m_objects->isChecked();
    choice.users = m_users->isChecked();
    choice.createUser = m_createUser->isChecked();
    choice.periodFirst = m_first;
    choice.periodLast = m_last;
    choice.adminPassword = m_password->text();
    choice.applyDependencies();
    return choice;
}

void TfrmClearDB::accept()
{
    const ClearChoice chosen = choice();
    // A refusal from the choice itself comes first. The password mismatch is checked only when
    // there is no such refusal and an administrator is to be created.
    QString refusal = chosen.refusal();
    if (refusal.isEmpty() && chosen.createUser && m_password->text() != m_password2->text())
        refusal = QStringLiteral("Пароль и подтверждение не совпадают.");
    // Any refusal shows a warning and returns, so the dialog stays open with the user's settings
    // kept.
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    }
    const QString question = QStringLiteral("Внимание! Выбранные данные будут удалены. Восстановить их будет невозможно.\n\n"
                                            "База данных: ")
                             + m_databaseName + QStringLiteral("\n\nВы действительно хотите очистить базу данных?");
    // No is the default button. Any answer but Yes leaves the dialog open, and nothing is
    // accepted.
    if (MessageBoxApp(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    QDialog::accept();
}
