#include "reading_order.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace mantika {

namespace {

// The order, kept on the container itself; its children live as long as it does.
const char* const OrderProperty = "mantikaReadingOrder";
const char* const RoleProperty = "mantikaAccessibleRole";

std::vector<QWidget*> ReadChildren(QWidget* container) {
  std::vector<QWidget*> read;
  for (QObject* object : container->property(OrderProperty).value<QList<QObject*>>()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isHidden()) continue;
    if (const auto* label = qobject_cast<const QLabel*>(child); label && label->text().isEmpty()) {
      continue;  // an empty value has nothing to say
    }
    read.push_back(child);
  }
  return read;
}

// A container whose children are its reading order.
class OrderedContainer : public QAccessibleWidget {
 public:
  explicit OrderedContainer(QWidget* widget)
      : QAccessibleWidget(widget,
                          widget->isWindow() ? QAccessible::Window : QAccessible::Grouping) {}

  int childCount() const override { return static_cast<int>(ReadChildren(widget()).size()); }

  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> read = ReadChildren(widget());
    if (index < 0 || index >= static_cast<int>(read.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(read[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const std::vector<QWidget*> read = ReadChildren(widget());
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (read[i] == child->object()) return static_cast<int>(i);
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (widget->property(OrderProperty).isValid()) return new OrderedContainer(widget);
  if (const QVariant role = widget->property(RoleProperty); role.isValid()) {
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
  }
  return nullptr;
}

// An interface Qt made before the widget said what it is would be kept for its life: it goes,
// and the next one asked for comes from the factory above.
void Forget(QWidget* widget) {
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace

void SetReadingOrder(QWidget* container, std::vector<QWidget*> children, const Text& name) {
  QList<QObject*> order;
  for (QWidget* child : children) {
    Q_ASSERT(child->parentWidget() == container);
    order.append(child);
  }
  container->setProperty(OrderProperty, QVariant::fromValue(order));
  if (!name.empty()) container->setAccessibleName(QString::fromStdU32String(name));
  Forget(container);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  widget->setProperty(RoleProperty, static_cast<int>(role));
  Forget(widget);
}

void InstallReadingOrder() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

}  // namespace mantika
