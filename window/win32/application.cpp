#include "application.h"

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace mantika {

int RunWindowProgram(int argc, char** argv, const char* help,
                     const std::function<TWindow*()>& createForm) {
  // The program's name as on Linux: no folder, no ".exe"; the lines as Linux writes them.
  std::string programName = argc > 0 ? argv[0] : "program";
  programName = programName.substr(programName.find_last_of("/\\") + 1);
  if (programName.size() > 4 &&
      _stricmp(programName.c_str() + programName.size() - 4, ".exe") == 0) {
    programName.resize(programName.size() - 4);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", programName.c_str(), MANTIKA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s\n", help);
      return 0;
    }
  }
  // The manifest makes the program dpi aware and asks for the common controls 6; said here
  // too for a program started without it.
  SetProcessDPIAware();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  {
    std::unique_ptr<TWindow> form(createForm());
    form->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (TWindow::TakeKey(message)) continue;
      const HWND root = GetAncestor(message.hwnd, GA_ROOT);
      if (root != nullptr && IsDialogMessageW(root, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    status = static_cast<int>(message.wParam);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}

}  // namespace mantika
