// Drives a window program of the Windows build as a user would, from a script on standard
// input, and writes what the window shows (and every box it opened) to standard output in
// the form the Qt layer's transcript writes, so that the two can be compared line for line.
//   window_driver PROGRAM.exe [--mark X] < SCRIPT
// Controls are found by their ids, the order in which the form made its components. Texts
// go in by WM_SETTEXT, clicks by BM_CLICK, keys by SendInput; texts come back by WM_GETTEXT
// and colours from the screen's pixels; boxes are read and answered like the window.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::wstring TextOf(HWND hwnd) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 5000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_BLOCK, 5000, &got);
  text.resize(got);
  return text;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::string Hex(COLORREF c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return s;
}

struct Program {
  PROCESS_INFORMATION process{};
  HWND form = nullptr;
  std::map<int, HWND> controls;  // by id
};

BOOL CALLBACK NoteControl(HWND hwnd, LPARAM program) {
  const int id = GetDlgCtrlID(hwnd);
  if (id > 0) reinterpret_cast<Program*>(program)->controls[id] = hwnd;
  return TRUE;
}

struct Found {
  DWORD process;
  std::vector<HWND> windows;
};

BOOL CALLBACK NoteTopLevel(HWND hwnd, LPARAM found) {
  auto* f = reinterpret_cast<Found*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process == f->process && IsWindowVisible(hwnd)) f->windows.push_back(hwnd);
  return TRUE;
}

std::vector<HWND> VisibleWindows(const Program& p) {
  Found found{p.process.dwProcessId, {}};
  EnumWindows(NoteTopLevel, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

bool Start(Program& p, const std::wstring& exe) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring command = L"\"" + exe + L"\"";
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &p.process)) {
    return false;
  }
  WaitForInputIdle(p.process.hProcess, 20000);
  for (int i = 0; i < 400 && p.form == nullptr; ++i) {
    for (HWND w : VisibleWindows(p)) {
      if (ClassOf(w) == L"MantikaForm") p.form = w;
    }
    if (p.form == nullptr) Sleep(50);
  }
  if (p.form == nullptr) return false;
  EnumChildWindows(p.form, NoteControl, reinterpret_cast<LPARAM>(&p));
  return true;
}

// The boxes: the system's message boxes and the task dialog of the question.
struct Boxes {
  std::deque<std::string> answers;
  std::set<HWND> seen;
};

BOOL CALLBACK NoteChild(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

// Writes the box and answers it; false when the script gave no answer for a question.
bool Answer(HWND box, Boxes& boxes) {
  std::vector<HWND> children;
  EnumChildWindows(box, NoteChild, reinterpret_cast<LPARAM>(&children));
  const std::wstring title = TextOf(box);
  std::wstring message;
  bool icon = false;
  for (HWND child : children) {
    const int id = GetDlgCtrlID(child);
    if (ClassOf(child) == L"Static" && id == 0xFFFF) message = TextOf(child);
    // A message box's icon: a shown icon control.
    if (ClassOf(child) == L"Static" &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      icon = true;
    }
  }
  if (title == L"Confirm") {
    // The task dialog's content is the longest text it shows that is not a button's.
    for (HWND child : children) {
      if (ClassOf(child) == L"Button") continue;
      const std::wstring t = TextOf(child);
      if (t.size() > message.size()) message = t;
    }
    std::cout << "question (" << Utf8(title) << "): " << Utf8(message) << '\n';
    if (boxes.answers.empty()) {
      std::cout << "(no answer given)\n";
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      return false;
    }
    const int button = boxes.answers.front() == "yes" ? IDYES : IDCANCEL;
    boxes.answers.pop_front();
    PostMessageW(box, WM_COMMAND, button, 0);
    return true;
  }
  std::cout << (icon ? "error (" : "box (") << Utf8(title) << "): " << Utf8(message) << '\n';
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return true;
}

// Does the action in a thread of its own (a click blocks while a box is open) and answers
// every box that opens until it is done.
template <typename Action>
void Act(const Program& p, Boxes& boxes, Action action) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    action();
    done = true;
  });
  while (!done) {
    for (HWND w : VisibleWindows(p)) {
      if (w == p.form || ClassOf(w) != L"#32770" || boxes.seen.count(w)) continue;
      boxes.seen.insert(w);
      Answer(w, boxes);
    }
    Sleep(10);
  }
  worker.join();
  boxes.seen.clear();
}

// The form's client area as the screen shows it.
struct Shot {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

Shot Capture(HWND form) {
  RECT client;
  GetClientRect(form, &client);
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  Shot shot;
  shot.width = client.right;
  shot.height = client.bottom;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
  const auto* raw = static_cast<const std::uint32_t*>(bits);
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
  for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
    shot.pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

void SaveBitmap(const Shot& shot, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  const int row = shot.width * 3 + (4 - shot.width * 3 % 4) % 4;
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(54 + row * shot.height), 0, 0, 54};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = shot.width;
  header.biHeight = shot.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  std::fwrite(&file, sizeof file, 1, f);
  std::fwrite(&header, sizeof header, 1, f);
  std::vector<unsigned char> line(static_cast<std::size_t>(row), 0);
  for (int y = shot.height - 1; y >= 0; --y) {
    for (int x = 0; x < shot.width; ++x) {
      const COLORREF c = shot.At(x, y);
      line[x * 3] = GetBValue(c);
      line[x * 3 + 1] = GetGValue(c);
      line[x * 3 + 2] = GetRValue(c);
    }
    std::fwrite(line.data(), 1, line.size(), f);
  }
  std::fclose(f);
}

RECT InForm(HWND form, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A label's text colour: the commonest colour in its box that is not the background.
std::string TextColour(const Shot& shot, RECT r) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  std::map<COLORREF, int> counts;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = shot.At(x, y);
      if (c != face && c != CLR_INVALID) ++counts[c];
    }
  }
  if (counts.empty()) return "none";
  return Hex(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
               return a.second < b.second;
             })->first);
}

// Every component with a value, in the form's order: the same lines the Qt transcript writes.
void Dump(const Program& p) {
  SendMessageTimeoutW(p.form, WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
  // Painted now, and given the time wine takes to put a window's pixels on the X screen.
  RedrawWindow(p.form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(40);
  const Shot shot = Capture(p.form);
  int n = 0;
  for (const auto& [id, hwnd] : p.controls) {
    const std::wstring cls = ClassOf(hwnd);
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    std::string line;
    if (cls == L"Edit") {
      line = "edit: " + Utf8(TextOf(hwnd));
    } else if (cls == L"Static") {
      const std::wstring text = TextOf(hwnd);
      line = "label: " + Utf8(text) +
             (text.empty() ? "" : " " + TextColour(shot, InForm(p.form, hwnd)));
    } else if (cls == L"MantikaShape") {
      const RECT r = InForm(p.form, hwnd);
      line = "shape: " + Hex(shot.At((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    } else if (cls == L"MantikaContainer") {
      std::vector<HWND> children;
      EnumChildWindows(hwnd, NoteChild, reinterpret_cast<LPARAM>(&children));
      int index = -1, item = 0;
      bool radio = false;
      for (HWND child : children) {
        if ((GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) != BS_AUTORADIOBUTTON ||
            ClassOf(child) != L"Button") {
          continue;
        }
        radio = true;
        if (SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED) index = item;
        ++item;
      }
      if (!radio) continue;
      line = "radio: " + std::to_string(index);
    } else {
      (void)style;
      continue;
    }
    std::cout << ++n << ' ' << line << '\n';
  }
  std::cout << "--\n";
}

// The components the scripts name, by their ids: the order in which the forms make them.
HWND Control(const Program& p, const std::string& name) {
  static const std::map<std::string, int> ids = {
      {"SpeedButton1", 1}, {"SpeedButton2", 2}, {"Edit1", 4}, {"Edit2", 5}, {"RadioGroup1", 6}};
  return p.controls.at(ids.at(name));
}

// Every label inside its parent (two pixels clear of a panel's or group's border) and the hex
// box's bytes whole in view: "fits: ok", or what does not fit.
void Fits(const Program& p) {
  std::vector<std::string> problems;
  for (const auto& [id, hwnd] : p.controls) {
    const std::wstring cls = ClassOf(hwnd);
    if (cls == L"Static" && !TextOf(hwnd).empty()) {
      const HWND parent = GetParent(hwnd);
      RECT room, r;
      GetClientRect(parent, &room);
      if (parent != p.form) InflateRect(&room, -3, -3);
      GetWindowRect(hwnd, &r);
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
      if (r.left < room.left || r.top < room.top || r.right > room.right ||
          r.bottom > room.bottom) {
        problems.push_back("past the edge: " + Utf8(TextOf(hwnd)));
      }
    }
  }
  const HWND hex = Control(p, "Edit2");
  const std::wstring text = TextOf(hex);
  RECT client;
  GetClientRect(hex, &client);
  // The first character in view and the last one's right edge inside the box.
  const LRESULT first = SendMessageW(hex, EM_GETFIRSTVISIBLELINE, 0, 0);
  const LRESULT last = SendMessageW(hex, EM_POSFROMCHAR, text.size() > 0 ? text.size() - 1 : 0, 0);
  if (first != 0 || static_cast<short>(LOWORD(last)) + 8 > client.right) {
    problems.push_back("hex box scrolls: " + Utf8(text));
  }
  if (problems.empty()) problems.push_back("ok");
  for (const std::string& problem : problems) std::cout << "fits: " << problem << '\n';
}

void Key(WORD key) {
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = key;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// One step of the script; false for a step it does not know.
bool Perform(const Program& p, Boxes& boxes, const std::string& verb, const std::string& rest) {
  if (verb == "decimal" || verb == "hex") {
    const HWND edit = Control(p, verb == "decimal" ? "Edit1" : "Edit2");
    const std::wstring text = Wide(rest);
    Act(p, boxes,
        [&] { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); });
  } else if (verb == "to-hex" || verb == "to-decimal") {
    const HWND button = Control(p, verb == "to-hex" ? "SpeedButton1" : "SpeedButton2");
    Act(p, boxes, [&] { SendMessageW(button, BM_CLICK, 0, 0); });
  } else if (verb == "type") {
    // The radio items follow their group in the making order.
    const HWND item = p.controls.at(GetDlgCtrlID(Control(p, "RadioGroup1")) + 1 + std::stoi(rest));
    Act(p, boxes, [&] { SendMessageW(item, BM_CLICK, 0, 0); });
  } else if (verb == "answer") {
    boxes.answers.push_back(rest);
  } else if (verb == "dump") {
    Dump(p);
  } else if (verb == "key") {
    // Keys go to the window with the focus, as a user's do.
    SetForegroundWindow(p.form);
    static const std::map<std::string, WORD> keys = {
        {"enter", VK_RETURN}, {"tab", VK_TAB}, {"f1", VK_F1}, {"down", VK_DOWN}, {"up", VK_UP}};
    const WORD key = keys.at(rest);
    Act(p, boxes, [&] {
      Key(key);
      Sleep(300);
    });
  } else if (verb == "focus") {
    // Which of the components has the focus, by name.
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(p.process.dwThreadId, &gui);
    std::string name = "?";
    for (const char* n : {"Edit1", "Edit2", "SpeedButton1", "SpeedButton2"}) {
      if (Control(p, n) == gui.hwndFocus) name = n;
    }
    if (GetParent(gui.hwndFocus) == Control(p, "RadioGroup1")) name = "RadioGroup1";
    std::cout << "focus: " << name << '\n';
  } else if (verb == "fits") {
    Fits(p);
  } else if (verb == "shot") {
    SetCursorPos(0, 0);  // no hint over the window
    SendMessageTimeoutW(p.form, WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
    Sleep(200);
    SaveBitmap(Capture(p.form), rest);
  } else if (verb == "size") {
    RECT client;
    GetClientRect(p.form, &client);
    std::cout << "client: " << client.right << " x " << client.bottom << '\n';
  } else if (!verb.empty() && verb[0] != '#') {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // the lines as the Linux side writes them
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_driver PROGRAM.exe [--mark X] < SCRIPT\n");
    return 2;
  }
  // --mark X: the user's decimal separator in the regional settings while the program runs
  // (wine reads them when a program starts), as it was afterwards.
  std::wstring savedMark;
  if (argc >= 4 && std::string(argv[2]) == "--mark") {
    wchar_t mark[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8);
    savedMark = mark;
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Wide(argv[3]).c_str());
  }
  struct Restore {
    const std::wstring& mark;
    ~Restore() {
      if (!mark.empty()) SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, mark.c_str());
    }
  } restore{savedMark};
  Program p;
  if (!Start(p, Wide(argv[1]))) {
    std::fprintf(stderr, "window_driver: the program's window did not appear\n");
    return 1;
  }
  Boxes boxes;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t space = line.find(' ');
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (!Perform(p, boxes, line.substr(0, space), rest)) {
      std::fprintf(stderr, "window_driver: what is '%s'?\n", line.c_str());
      return 2;
    }
    std::cout.flush();
  }
  PostMessageW(p.form, WM_CLOSE, 0, 0);
  WaitForSingleObject(p.process.hProcess, 10000);
  DWORD status = 1;
  GetExitCodeProcess(p.process.hProcess, &status);
  std::cout << "exit: " << status << '\n';
  return 0;
}
