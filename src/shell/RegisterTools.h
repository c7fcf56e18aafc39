#pragma once

#include <QString>

class QWidget;

// What the register buttons of the settings page do. The program gives the
// page the register module's tools; each call answers with the register's
// result as "(code) description".
class RegisterTools
{
public:
    // frType: the family chosen on the page (1 "ШТРИХ-М", 2 "АТОЛ"), before Ok.
    virtual QString testReceipt(int frType) = 0;
    virtual QString beep(int frType) = 0;
    virtual QString driverSettings(int frType, QWidget *parent) = 0;

protected:
    ~RegisterTools() = default;
};
