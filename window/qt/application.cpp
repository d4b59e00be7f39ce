#include "application.h"

#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "components.h"
#include "reading_order.h"

namespace mantika {

namespace {

const char* programName = "program";
bool starting = true;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Qt ends with abort() when it cannot open its platform (no display to connect to); say so
// in one line and end with an exit code instead of a core dump.
// Qt's own warnings while it starts are left out, so that a failed start is one line.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open a window: no usable display%s%s\n", programName,
                 display ? " at " : "", display ? display : "");
    std::fflush(stderr);
    _exit(1);
  }
  if (!starting && type != QtDebugMsg && type != QtInfoMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

bool LoadQtTranslations(QTranslator& translator) {
  return translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

int RunWindowProgram(int argc, char** argv, const char* help,
                     const std::function<TWindow*()>& createForm) {
  if (argc > 0 && std::strrchr(argv[0], '/') != nullptr) {
    programName = std::strrchr(argv[0], '/') + 1;
  } else if (argc > 0) {
    programName = argv[0];
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", programName, MANTIKA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s\n", help);
      return 0;
    }
  }
  if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "%s: no display to open the window on (DISPLAY is not set)\n",
                 programName);
    return 1;
  }
  qInstallMessageHandler(OnQtMessage);
  QApplication application(argc, argv);
  starting = false;
  InstallReadingOrder();
  QTranslator qtWords;
  if (LoadQtTranslations(qtWords)) application.installTranslator(&qtWords);
  application.setWindowIcon(QIcon(ToQPixmap(DecimalToHexPicture())));
  std::unique_ptr<TWindow> form(createForm());
  form->show();
  return application.exec();
}

}  // namespace mantika
