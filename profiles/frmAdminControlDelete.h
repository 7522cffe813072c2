#pragma once
// "Delete AC file": removes an imported Admin Control file together with the
// limited profile's folder and side file. Modal.
#include <QDialog>

class QListWidget;
class QPushButton;

class frmAdminControlDelete : public QDialog {
    Q_OBJECT
public:
    // Loads the list; tells the user when there is no Admin Control file.
    explicit frmAdminControlDelete(QWidget* parent = nullptr);
    ~frmAdminControlDelete() override;

    // The ribbon's "Delete AC file": shows the window modally.
    static void ShowAdminControlDelete(QWidget* parent = nullptr);

    QListWidget* lstProfiles = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdClose = nullptr;

public slots:
    void cmdRemove_Click();
    void cmdClose_Click();

private:
    QString text(const char* key, const char* english) const;
    void updateRemoveButton();
};
