/*
 * Provides the price recalculation dialog. Its controls describe which goods to change, which
 * price to compute and how, and recalculation() turns them into a PriceRecalculation. Every input
 * change calls showFormula, which enables the dependent controls and shows the resulting formula
 * text. recalculate() checks the enabled number fields, asks for confirmation, runs the
 * recalculation with a progress window and keeps the processed count in m_recalculated before
 * accepting. On an error it reports the problem and keeps the dialog open.
 */
#include "TfrmRecalcCena.h"

#include "common/Language.h"
#include "common/TfrmProgress.h"
#include "platform/data/DataSet.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Program.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmRecalcCena::TfrmRecalcCena(Session &session, DataSet &groups, int currentGroup, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_groups(groups)
{
    setObjectName(QStringLiteral("frmRecalcCena"));
    setWindowTitle(QStringLiteral("Перерасчет цен"));
    // Sets the object name and returns the same pointer with its own type, so each widget is
    // created, named and stored in one expression.
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    const QStringList prices = PriceRecalculation::priceNames();

    auto *goods = new QGroupBox(QStringLiteral("Номенклатура"), this);
    auto *goodsLayout = new QFormLayout(goods);
    m_all = named(new QRadioButton(QStringLiteral("Вся"), goods), "rbAll");
    m_byGroup = named(new QRadioButton(QStringLiteral("Группа"), goods), "rbGroup");
    m_group = named(new QComboBox(goods), "cbGroup");
    // Each group item shows the group's FULLPATH and carries its ID as item data, which
    // recalculation() reads back.
    for (int row = 0; row < groups.rowCount(); ++row)
        m_group->addItem(groups.displayTextAt(row, groups.field(QStringLiteral("FULLPATH"))),
                         groups.valueAt(row, groups.field(QStringLiteral("ID"))));
    // findData gives -1 when currentGroup is not in the list; qMax then selects the first group,
    // e.g. currentGroup 42 missing gives index 0.
    m_group->setCurrentIndex(qMax(0, m_group->findData(currentGroup)));
    m_subgroups = named(new QCheckBox(QStringLiteral("Включая подгруппы"), goods), "chbSubgroups");
    m_all->setChecked(true);
    goodsLayout->addRow(m_all);
    goodsLayout->addRow(m_byGroup, m_group);
    goodsLayout->addRow(m_subgroups);

    auto *parameters = new QGroupBox(QStringLiteral("Параметры"), this);
    auto *parametersLayout = new QFormLayout(parameters);
    m_useBase = named(new QCheckBox(QStringLiteral("Базовая цена"), parameters), "chbBase");
    m_useBase->setChecked(true);
    m_base = named(new QComboBox(parameters), "cbBase");
    m_base->addItems(prices);
    m_coefficient = named(new QLineEdit(QStringLiteral("1,1"), parameters), "edCoefficient");
    m_useValue = named(new QCheckBox(QStringLiteral("Значение"), parameters), "chbValue");
    m_value = named(new QLineEdit(QStringLiteral("20"), parameters), "edValue");
    // The value edit starts disabled because its check box starts unchecked.
    m_value->setEnabled(false);
    m_round = named(new QCheckBox(QStringLiteral("Округлить результат до целых"), parameters), "chbRound");
    parametersLayout->addRow(m_useBase, m_base);
    parametersLayout->addRow(QStringLiteral("Коэффициент"), m_coefficient);
    parametersLayout->addRow(m_useValue, m_value);
    parametersLayout->addRow(m_round);
    parametersLayout->addRow(new QLabel(QStringLiteral("Цена = Базовая цена * Коэффициент + Значение"), parameters));

    auto *targetBox = new QGroupBox(QStringLiteral("Перерассчитать цену"), this);
    auto *targetLayout = new QVBoxLayout(targetBox);
    m_target = named(new QComboBox(targetBox), "cbTarget");
    m_target->addItems(prices);
    // The target starts at the second price name, while the base combo keeps the first.
    m_target->setCurrentIndex(1);
    targetLayout->addWidget(m_target);

    m_formula = named(new QPlainTextEdit(this), "mmFormula");
    m_formula->setReadOnly(true);

    auto *run = named(new QPushButton(QStringLiteral("Рассчитать"), this), "btnOk");
    auto *close = named(new QPushButton(QStringLiteral("Закрыть"), this), "btnCancel");
    auto *help = named(new QPushButton(QStringLiteral("Справка"), this), "btnHelp");
    connect(run, &QPushButton::clicked, this, &TfrmRecalcCena::recalculate);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_books_recalc.htm"), this); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(goods);
    layout->addWidget(parameters);
    layout->addWidget(targetBox);
    layout->addWidget(new QLabel(QStringLiteral("Итоговая формула"), this));
    layout->addWidget(m_formula);
    layout->addLayout(buttons);

    // Any change to a check box, radio, combo or edit rebuilds the formula, so the text always
    // follows the inputs.
    for (QCheckBox *box : {m_subgroups, m_useBase, m_useValue, m_round})
        connect(box, &QCheckBox::toggled, this, &TfrmRecalcCena::showFormula);
    for (QRadioButton *radio : {m_all, m_byGroup})
        connect(radio, &QRadioButton::toggled, this, &TfrmRecalcCena::showFormula);
    for (QComboBox *combo : {m_group, m_base, m_target})
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmRecalcCena::showFormula);
    for (QLineEdit *edit : {m_coefficient, m_value})
        connect(edit, &QLineEdit::textChanged, this, &TfrmRecalcCena::showFormula);
    // The first call sets the enabled states and the formula for the starting values before the
    // dialog is shown.
    showFormula();
    TranslateForm(this);
}

PriceRecalculation TfrmRecalcCena::recalculation() const
{
    PriceRecalculation r;
    r.target = m_target->currentIndex();
    r.useBase = m_useBase->isChecked();
    r.base = m_base->currentIndex();
    r.useValue = m_useValue->isChecked();
    r.roundToWhole = m_round->isChecked();
    // -1 stands for all goods; otherwise the chosen group's ID from the combo's item data.
    r.group = m_byGroup->isChecked() ? m_group->currentData().toInt() : -1;
    r.withSubgroups = m_subgroups->isChecked();
    // A number that does not parse leaves the field at whatever PriceRecalculation holds by
    // default, so the formula can still be drawn while typing.
    if (const auto coefficient = PriceRecalculation::parseNumber(m_coefficient->text()))
        r.coefficient = *coefficient;
    if (const auto value = PriceRecalculation::parseNumber(m_value->text()))
        r.value = *value;
    return r;
}

void TfrmRecalcCena::showFormula()
{
    // The group and subgroup controls work only for a single group; the coefficient belongs to the
    // base price and follows its check box.
    m_group->setEnabled(m_byGroup->isChecked());
    m_subgroups->setEnabled(m_byGroup->isChecked());
    m_base->setEnabled(m_useBase->isChecked());
    m_coefficient->setEnabled(m_useBase->isChecked());
    m_value->setEnabled(m_useValue->isChecked());
    m_formula->setPlainText(recalculation().formula(m_group->currentText()));
}

void TfrmRecalcCena::recalculate()
{
    // Only enabled edits are checked. For example, "abc" in the value edit passes while "Значение"
    // is unchecked. The first bad edit gets focus and nothing runs.
    for (QLineEdit *edit : {m_coefficient, m_value}) {
        if (edit->isEnabled() && !PriceRecalculation::parseNumber(edit->text())) {
            MessageBoxApp(QStringLiteral("Введено некорректное значение."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
            edit->setFocus();
            return;
        }
    }
    const PriceRecalculation r = recalculation();
    const QString question = QStringLiteral("В результате данной операции в справочнике товаров\nдля указанной номенклатуры будет произведен "
                                            "перерассчет указанной цены.\nЦены и суммы в документах данная операция не затрагивает.\n\n"
                                            "Пересчитать цену: ")
                             + PriceRecalculation::priceNames().value(r.target).toUpper() + QStringLiteral("\n\nПродолжить?");
    // Any answer but Yes, including closing the box, cancels; No is the default button.
    if (MessageBoxApp(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this) != QMessageBox::Yes)
        return;
    try {
        // The progress window lives only while run executes. The first callback starts it with the
        // row count, and the second advances it once per step.
        TfrmProgress progress(this);
        // m_recalculated changes only when run returns normally; after an exception it keeps its
        // earlier value.
        m_recalculated = r.run(
            m_session.database(), [&progress](int count) { progress.start(QStringLiteral("Перерасчет цен"), count); },
            [&progress]() { progress.step(); });
    } catch (const std::exception &error) {
        ReportProgramError(m_session, error);
        return;
    }
    // Accepting signals the caller that the run finished and recalculated() holds its count.
    accept();
}
