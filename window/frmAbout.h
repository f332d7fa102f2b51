// The About window: logo, program line, the maker's link and "Ok".
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class UiServices;

namespace Vellora5 {

// The maker's web page, opened from the ribbon and from the About window.
inline constexpr char MakerWebPage[] = "https://www.example.com/brantwick";

// Opens the maker's web page through ui; tells the user when no browser could open it.
void OpenMakerWebPage(UiServices* ui, QWidget* parent);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // ui: the road to the browser for the company link. Not owned.
    explicit frmAbout(UiServices* ui, QWidget* parent = nullptr);
    ~frmAbout() override;

    void hyperlinkLabelControl1_Click();
    void simpleButton1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();

    UiServices* ui_ = nullptr;
    QWidget* panelControl1 = nullptr;
    QLabel* pictureBox1 = nullptr;
    QPushButton* simpleButton1 = nullptr;
    QLabel* labelControl1 = nullptr;
    QLabel* hyperlinkLabelControl1 = nullptr;
};

} // namespace Vellora5
