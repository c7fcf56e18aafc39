#pragma once

#include <QMainWindow>

class QLabel;

// The programs' first window: makes the local sample database when it is
// missing and the user agrees, connects to it and says what it connected to.
class StartFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit StartFrame(const QString &title, QWidget *parent = nullptr);

    // Connects to the local database at path; true when connected.
    bool connectLocal(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_state = nullptr;
    bool m_started = false;
};
