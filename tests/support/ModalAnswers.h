// Answers the program's real modal dialogs the way a user would: each modal dialog that opens
// gets the next queued answer, run from the dialog's own event loop. Records what opened, and
// whether a dialog opened while another one was still open.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QQueue>
#include <QStringList>
#include <functional>

class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget &)>;

    ModalAnswers();
    ~ModalAnswers() override;

    // Answers, used first in, first out. A dialog that finds none is closed and counted.
    QQueue<Answer> answers;
    // What opened, in order: "TfrmPW", "QMessageBox: <text>", "QFileDialog"...
    QStringList shown;
    int unanswered = 0;
    // Set when a modal dialog opened over another one still open.
    bool nested = false;

    static Answer typePassword(const QString &text); // typed into the prompt, then Ok
    static Answer pressEscape();
    static Answer closeBox();                        // the window's close button
    static Answer click(QMessageBox::StandardButton button);
    static Answer chooseFile(const QString &path);   // in a file dialog

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
