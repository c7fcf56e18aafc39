/*
 * Dialog that lists where a group's defaults would go, either its subgroups or the records in it,
 * and writes them there on accept. Toggling the nested box refills the list through DefaultsPush.
 * accept asks about the listed count before writing and keeps the number that the push returns.
 */
#include "TfrmChangeDefaults.h"

#include "common/DialogButtons.h"
#include "common/Language.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChangeDefaults::TfrmChangeDefaults(const DefaultsPush &push, Target target, const DataSet &defaults, int group,
                                       const QString &groupName, QWidget *parent)
    : QDialog(parent)
    , m_push(push)
    , m_target(target)
    , m_defaults(defaults)
    , m_group(group)
{
    const bool groups = target == Target::Groups;
    setObjectName(groups ? QStringLiteral("frmChangeGroupDef") : QStringLiteral("frmChangeItems"));
    setWindowTitle(QStringLiteral("Дополнительные действия"));
    auto *name = new QLineEdit(groupName, this);
    name->setObjectName(QStringLiteral("edGroup"));
    name->setReadOnly(true);
    m_nested = new QCheckBox(groups ? QStringLiteral("Включая вложенные группы") : QStringLiteral("Включая записи во вложенных группах"), this);
    m_nested->setObjectName(QStringLiteral("chbNested"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbItems"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("lbTotal"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Группа"), name);
    layout->addLayout(form);
    layout->addWidget(m_nested);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_total);
    // Only the record target lists the fields to be replaced, taken from the defaults row's field
    // titles.
    if (!groups) {
        auto *fields = new QLabel(QStringLiteral("Будут заменены поля: ") + push.recordFieldTitles(defaults).join(QStringLiteral(", ")), this);
        fields->setObjectName(QStringLiteral("lbFields"));
        fields->setWordWrap(true);
        layout->addWidget(fields);
    }
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Изменить")));
    connect(m_nested, &QCheckBox::toggled, this, &TfrmChangeDefaults::fill);
    resize(460, 420);
    // The first fill runs with the nested box unchecked, so the list starts without nested groups.
    fill();
    TranslateForm(this);
}

void TfrmChangeDefaults::fill()
{
    // item.second is the shown name. The total counts the items, so three items show "Всего: 3".
    const QList<DefaultsPush::Item> items = m_target == Target::Groups ? m_push.groups(m_group, m_nested->isChecked())
                                                                      : m_push.records(m_group, m_nested->isChecked());
    m_list->clear();
    for (const DefaultsPush::Item &item : items)
        m_list->addItem(item.second);
    m_total->setText(QStringLiteral("Всего: ") + QString::number(items.size()));
}

void TfrmChangeDefaults::accept()
{
    const bool groups = m_target == Target::Groups;
    const QString question = groups ? QStringLiteral("Будет произведена замена в группах.\nКоличество групп: ")
                                    : QStringLiteral("Будет произведена замена в записях справочника.\nКоличество записей: ");
    // The count is taken from the list as last filled. The default answer is No, and any answer
    // but Yes keeps the dialog open.
    if (MessageBoxApp(question + QString::number(m_list->count()) + QStringLiteral("\n\nПродолжить?"), QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::Question, QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    // changed() returns this count after exec; it stays 0 when the dialog is rejected.
    m_changed = groups ? m_push.intoGroups(m_group, m_nested->isChecked(), m_defaults)
                       : m_push.intoRecords(m_group, m_nested->isChecked(), m_defaults);
    QDialog::accept();
}
