#pragma once

#include <QWidget>

class QPushButton;

// The row of dialog buttons: btnOk "&Ok" (the default button), btnCancel
// "Отмена" and a help button. The frame only emits; the dialog decides.
class TFrameOkCancel : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameOkCancel(QWidget *parent = nullptr);

    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }
    QPushButton *btnHelp() const { return m_help; }

    // The topic the help button opens; the button shows only with a topic.
    void setHelpTopic(const QString &topic);
    QString helpTopic() const { return m_helpTopic; }

signals:
    void okClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_help;
    QString m_helpTopic;
    bool m_translated = false;
};
