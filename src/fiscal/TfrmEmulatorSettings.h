#pragma once

#include <QDialog>

class QCheckBox;
class RegisterEmulator;

// The emulator's own settings dialog: its state, where it keeps its journal,
// and the switches that make it fail as a device does.
class TfrmEmulatorSettings : public QDialog
{
    Q_OBJECT
public:
    TfrmEmulatorSettings(RegisterEmulator &emulator, QWidget *parent = nullptr);

    void accept() override;

private:
    RegisterEmulator &m_emulator;
    QCheckBox *m_paperOut = nullptr;
    QCheckBox *m_offline = nullptr;
};
