#include "TfrmNewDefCagent.h"

#include "DefaultsPush.h"
#include "TfrmChangeDefaults.h"
#include "TreeBookTable.h"

#include "common/Language.h"
#include "platform/data/DataRoutines.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmNewDefCagent::TfrmNewDefCagent(Session &session, TreeBookTable &book, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_book(book)
{
    setObjectName(QStringLiteral("frmNewDefCagent"));
    setWindowTitle(QStringLiteral("Редактирование"));
    DataSet &defaults = book.defaults();
    defaults.edit();
    auto *title = new QLabel(QStringLiteral("Значения по умолчанию для группы"), this);
    title->setObjectName(QStringLiteral("lbItem"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsMain"));
    auto *form = new QFormLayout(page);
    auto *name = new QLineEdit(page);
    name->setObjectName(QStringLiteral("edNAME"));
    new LineEditBinding(&defaults, QStringLiteral("NAME"), name);
    form->addRow(QStringLiteral("Наименование"), name);
    TDM &dm = session.DM();
    const auto combo = [&](const QString &caption, const char *field, DataSet *list) {
        auto *box = new QComboBox(page);
        box->setObjectName(QStringLiteral("cb") + QLatin1String(field));
        new LookupComboBinding(&defaults, QLatin1String(field), box, list, QStringLiteral("ID"), QStringLiteral("NAME"));
        form->addRow(caption, box);
    };
    combo(QStringLiteral("Тип контрагента"), "KIND_AG", &dm.cdsKindCagent);
    combo(QStringLiteral("Вид НДС"), "NDSVAR", &dm.cdsKindNdsLU);
    auto *rate = new QLineEdit(page);
    rate->setObjectName(QStringLiteral("edSTAVKANDS"));
    new LineEditBinding(&defaults, QStringLiteral("STAVKANDS"), rate);
    form->addRow(QStringLiteral("Ставка НДС"), rate);
    combo(QStringLiteral("Реализация"), "REALIZ_ID", &dm.cdsKindRealiz);

    auto *more = new QGroupBox(QStringLiteral("Дополнительные действия"), page);
    auto *moreLayout = new QVBoxLayout(more);
    m_intoGroups = new QCheckBox(QStringLiteral("Изменить значения по умолч. для групп, входящих в данную группу"), more);
    m_intoGroups->setObjectName(QStringLiteral("chbChangeGroups"));
    m_intoRecords = new QCheckBox(QStringLiteral("Изменить значения для контрагентов, входящих в данную группу"), more);
    m_intoRecords->setObjectName(QStringLiteral("chbChangeItems"));
    moreLayout->addWidget(m_intoGroups);
    moreLayout->addWidget(m_intoRecords);
    form->addRow(more);

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl"));
    pages->addTab(page, QStringLiteral("Основное"));
    auto *save = new QPushButton(QStringLiteral("Сохранить"), this);
    save->setObjectName(QStringLiteral("btnOk"));
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, &TfrmNewDefCagent::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    TranslateForm(this);
}

void TfrmNewDefCagent::accept()
{
    if (auto *edit = qobject_cast<QLineEdit *>(focusWidget()))
        emit edit->editingFinished();
    DataSet &defaults = m_book.defaults();
    const int group = defaults.field(QStringLiteral("GR_ID"))->asInteger();
    try {
        if (defaults.isEditing())
            defaults.post(); // stored at once
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        defaults.edit();
        return;
    }
    defaults.locate(QStringLiteral("GR_ID"), group);
    const DefaultsPush push = DefaultsPush::counterparties(m_session.database());
    const QString name = m_book.groups().lookupValue({QStringLiteral("ID")}, {group}, QStringLiteral("NAME")).toString();
    if (m_intoGroups->isChecked()) {
        TfrmChangeGroupDef dialog(push, defaults, group, name, this);
        dialog.exec();
        ReopenKeepField(defaults, QStringLiteral("GR_ID"));
    }
    if (m_intoRecords->isChecked()) {
        TfrmChangeItems dialog(push, defaults, group, name, this);
        if (dialog.exec() == QDialog::Accepted)
            m_book.reload();
    }
    QDialog::accept();
}

void TfrmNewDefCagent::done(int result)
{
    if (m_book.defaults().isEditing())
        m_book.defaults().cancel();
    QDialog::done(result);
}
