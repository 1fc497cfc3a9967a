// The game's own chat screen with a long conversation in it: the phone scene as the game
// loads it, the chat showing a finished conversation of N text bubbles, drawn offscreen at the
// canvas's 540 x 960.
//   Frame/N:     one whole frame of the still chat (the chat's own list rebuild, the frame's
//                layout and drawing). Budget: Frame/1000 within 1.5x Frame/100, as only the
//                visible bubbles are drawn.
//   AddBubble/N: one more text bubble made from the chat's template as the chat makes it, and
//                the list laid out again. Budget at N = 1,000: under 0.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "game/flow/flow_state_manager.h"
#include "game/messaging/chat.h"
#include "game/services/options/game_manager.h"
#include "tests/fixtures/ui/chat_view.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ChatScreen {
 public:
  explicit ChatScreen(int bubbles) {
    engine::Log::SetConsoleEnabled(false);
    data_ = std::filesystem::temp_directory_path() /
            ("unread_chat_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data_);
    unread::HostSettings settings;
    settings.assetsDir = std::string(UNREAD_SOURCE_DIR) + "/assets";
    settings.dataDir = data_;
    settings.fast = true;  // a line a frame: the conversation is in place quickly
    std::string error;
    host_ = unread::GameHost::Create(settings, error);
    if (!host_ || !host_->StartScene("PlayScene")) {
      engine::Log::SetConsoleEnabled(true);
      engine::Log::Error("The chat benchmark cannot start the game: " + error);
      std::exit(1);
    }
    Step();
    // From the lock screen straight to the chat, as its screen state shows it.
    game::FlowStateManager& flow = *game::FlowStateManager::Instance(host_->Engine());
    flow.SwitchState(flow.FlowDialogueState);
    Play(bubbles);
  }
  ~ChatScreen() {
    host_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

  void StartDrawing() { host_->EnableOffscreenRendering(); }
  // The bubbles in the list, the typing indicator left out: N once the conversation is played.
  double Listed() const {
    return static_cast<double>(game::Chat::Instance(host_->Engine())->messageParent->ChildCount() -
                               1);
  }
  void Step() { host_->Step(kFrame); }

  // What the chat does when a line lands: a bubble from its template, filled, and the list
  // laid out again (the chat does that every frame).
  engine::SceneNode& AddBubble() {
    game::Chat& chat = *game::Chat::Instance(host_->Engine());
    engine::SceneNode& bubble =
        host_->Engine().Instantiate(*chat.messageTemplate, *chat.messageParent);
    bubble.Find("Message/MessageText")->GetComponent<engine::Text>()->text =
        engine::fixtures::SampleLine(++added_);
    bubble.Find("Message/Info/NameText")->GetComponent<engine::Text>()->text = "Mia";
    engine::LayoutRebuilder::ForceRebuild(*chat.messageParentRect);
    return bubble;
  }
  void Remove(engine::SceneNode& bubble) {
    host_->Engine().Destroy(bubble);
    Step();
  }

 private:
  // A conversation of `count` lines of every length, played to its end.
  void Play(int count) {
    auto dialogue = std::make_shared<game::DialogueSO>();
    for (int i = 0; i < count; ++i) {
      game::Message line;
      line.messageText = engine::fixtures::SampleLine(static_cast<std::size_t>(i));
      dialogue->messages.push_back(line);
    }
    auto conversation = std::make_shared<game::MessageSO>();
    conversation->name = "Benchmark";
    conversation->characterSO = host_->Content().Find<game::CharacterSO>("Mia").get();
    game::Chat& chat = *game::Chat::Instance(host_->Engine());
    chat.currentMessageSO = conversation;
    chat.currentDialogue = dialogue;
    chat.ResetDialogue();
    for (int i = 0; i <= count + 1; ++i) Step();
  }

  std::filesystem::path data_;
  std::unique_ptr<unread::GameHost> host_;
  std::size_t added_ = 0;
};

void Frame(benchmark::State& state) {
  ChatScreen chat(static_cast<int>(state.range(0)));
  chat.StartDrawing();
  chat.Step();
  chat.Step();  // the visible labels' textures exist from here on
  for (auto _ : state) chat.Step();
  state.counters["bubbles"] = chat.Listed();
}

void AddBubble(benchmark::State& state) {
  ChatScreen chat(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::SceneNode& bubble = chat.AddBubble();
    state.PauseTiming();
    chat.Remove(bubble);  // the list stays at N
    state.ResumeTiming();
  }
  state.counters["bubbles"] = chat.Listed();
}

BENCHMARK(Frame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddBubble)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
