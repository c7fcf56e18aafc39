/*
 * Shows the register emulator's journal and tape file paths, its shift and last receipt number,
 * and two switches that make it report no paper or no connection. The constructor reads all of
 * this from the emulator once. accept writes both switches back and closes the dialog only when
 * both were stored.
 */
#include "TfrmEmulatorSettings.h"

#include "RegisterEmulator.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEmulatorSettings::TfrmEmulatorSettings(RegisterEmulator &emulator, QWidget *parent)
    : QDialog(parent)
    , m_emulator(emulator)
{
    // The object names identify the dialog and its widgets. Every widget is created with this
    // dialog as its parent, so the dialog owns and deletes them.
    setObjectName(QStringLiteral("frmEmulatorSettings"));
    setWindowTitle(QStringLiteral("Эмулятор фискального регистратора"));
    auto *layout = new QVBoxLayout(this);
    auto *about = new QLabel(QStringLiteral("Чеки и отчеты не печатаются на устройстве: эмулятор ведет электронный журнал "
                                            "и копию чековой ленты в файлах\n%1\n%2")
                                 .arg(emulator.journal().journalPath(), emulator.journal().tapePath()),
                             this);
    about->setObjectName(QStringLiteral("lbJournal"));
    about->setWordWrap(true);
    about->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(about);
    // The state is read once here, and the label does not update while the dialog stays open.
    const RegisterStatus status = emulator.state();
    auto *state = new QLabel(QStringLiteral("Смена № %1 %2, последний чек № %3")
                                 .arg(status.shiftNumber)
                                 .arg(status.shiftOpen ? QStringLiteral("открыта") : QStringLiteral("закрыта"))
                                 .arg(status.lastReceiptNumber),
                             this);
    state->setObjectName(QStringLiteral("lbState"));
    layout->addWidget(state);
    m_paperOut = new QCheckBox(QStringLiteral("Нет бумаги"), this);
    m_paperOut->setObjectName(QStringLiteral("chbPaperOut"));
    // Each checkbox starts from the emulator's current switch, so pressing OK without changes
    // writes the same values back.
    m_paperOut->setChecked(emulator.paperOut());
    m_offline = new QCheckBox(QStringLiteral("Нет связи с регистратором"), this);
    m_offline->setObjectName(QStringLiteral("chbOffline"));
    m_offline->setChecked(emulator.offline());
    layout->addWidget(m_paperOut);
    layout->addWidget(m_offline);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TfrmEmulatorSettings::accept()
{
    // Because of the short-circuit, setOffline is not attempted when setPaperOut fails. On either
    // failure the dialog stays open after the warning, so the user can retry or cancel.
    if (!m_emulator.setPaperOut(m_paperOut->isChecked()) || !m_emulator.setOffline(m_offline->isChecked())) {
        MessageBoxApp(QStringLiteral("Не удалось сохранить состояние эмулятора:\n%1").arg(m_emulator.statePath()),
                      QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    QDialog::accept();
}
