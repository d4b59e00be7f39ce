/*
 * Sets up the fixed-size main window, centres it when first shown, and routes F1 and locale
 * changes to its handlers. Locale changes come by two paths: events sent to the window itself
 * reach changeEvent, and those sent to the application object reach eventFilter. The filter is
 * installed in the constructor and removed in the destructor.
 */
#include "window_frame.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QScreen>
#include <QShortcut>

#include "components.h"
#include "qt_boxes.h"

namespace mantika {

TWindow::TWindow(const Text& caption, ClientSize clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
  setWindowTitle(ToQString(caption));
  setFixedSize(clientSize.width, clientSize.height);
  setWindowIcon(QIcon(ToQPixmap(DecimalToHexPicture())));
  setFont(ToQFont(WindowFont()));
  QPalette p = palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));  // clBtnFace
  setPalette(p);
  setAutoFillBackground(true);
  qApp->installEventFilter(this);
  // F1: a short help and the version; nothing else in the window changes.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] { HelpKey(); });
}

TWindow::~TWindow() { qApp->removeEventFilter(this); }

void TWindow::SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* widget : order) {
    // Qt links tab stops in pairs, so a, b, c becomes a to b, then b to c.
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
}

Text TWindow::SystemDecimalSeparator() { return FromQString(QLocale::system().decimalPoint()); }

std::unique_ptr<Boxes> TWindow::SystemBoxes() { return std::make_unique<QtBoxes>(this); }

void TWindow::showEvent(QShowEvent* event) {
  // Only the first show centres the window; hiding and showing it again keeps the place the user
  // gave it.
  if (!centred_) {
    centred_ = true;
    if (QScreen* screen = QApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  QWidget::showEvent(event);
}

void TWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) SettingsChanged();
  QWidget::changeEvent(event);
}

bool TWindow::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application sees the events of its other objects too, so the check on watched
  // keeps a widget's own LocaleChange from being handled here as well as in changeEvent.
  if (watched == qApp && event->type() == QEvent::LocaleChange) SettingsChanged();
  return QWidget::eventFilter(watched, event);
}

}  // namespace mantika
