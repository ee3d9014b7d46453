// Showing a received chat line in the chat window whatever was sent: the text cut from the
// message, appended to a memo that is full already, laid out and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <cstring>
#include <string>

#include "BenchMain.h"
#include "chat/qt/ChatForm.h"
#include "net/net.h"

namespace {
// One line received: a message of `sent` wide letters, shown in a window whose memo keeps
// its 500 lines already.
void BM_ShowLine(benchmark::State& state) {
  const std::vector<uint8_t> message = BuildChatMessage(std::string(state.range(0), 'W'));
  TChatForm form;
  form.show();
  for (int i = 0; i < 600; ++i)
    form.AppendLine(ChatLineOf("Boss", std::string(ChatLineBytes, 'W')));
  QApplication::processEvents();
  std::chrono::steady_clock::duration showing{};
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    int32_t size;
    std::memcpy(&size, message.data() + 4, 4);
    form.AppendLine(ChatLineOf("Boss", ChatText(message.data() + 8, size, message.size() - 8)));
    form.Memo1->repaint();  // the layout and the painting, not left for later
    QApplication::processEvents();
    showing += std::chrono::steady_clock::now() - t0;
  }
  state.counters["line_us"] =
      std::chrono::duration<double, std::micro>(showing).count() / double(state.iterations());
  state.counters["memo_lines"] = form.Memo1->document()->blockCount();
}
BENCHMARK(BM_ShowLine)
    ->ArgName("sent")
    ->Arg(10)
    ->Arg(255)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RunBenchmarks(argc, argv);
}
