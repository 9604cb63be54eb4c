// sndfile-cart: writes and reads the cart chunk of a wave file through
// libsndfile, so that tests hold our reader and writer against another's.
//
//   sndfile-cart write FILE RATE FRAMES [FIELD=VALUE | timer=ID:SAMPLES]...
//   sndfile-cart read FILE
//
// `write` makes a 16-bit mono PCM file of FRAMES frames at RATE with the
// cart chunk given; `read` prints the chunk as libsndfile reads it, one
// FIELD=VALUE line each (texts up to their first NUL), then one
// timer=ID:SAMPLES line per used slot. Fields: version title artist cutId
// clientId category classification outCue startDate startTime endDate
// endTime producerAppId producerAppVersion userDef levelReference url tagText.
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct TextField {
  const char* name;
  std::size_t offset;  // in SF_CART_INFO
  std::size_t width;
};

#define SNDFILE_CART_FIELD(name, member) \
  {name, offsetof(SF_CART_INFO, member), sizeof(SF_CART_INFO::member)}
const TextField kFields[] = {
    SNDFILE_CART_FIELD("version", version),
    SNDFILE_CART_FIELD("title", title),
    SNDFILE_CART_FIELD("artist", artist),
    SNDFILE_CART_FIELD("cutId", cut_id),
    SNDFILE_CART_FIELD("clientId", client_id),
    SNDFILE_CART_FIELD("category", category),
    SNDFILE_CART_FIELD("classification", classification),
    SNDFILE_CART_FIELD("outCue", out_cue),
    SNDFILE_CART_FIELD("startDate", start_date),
    SNDFILE_CART_FIELD("startTime", start_time),
    SNDFILE_CART_FIELD("endDate", end_date),
    SNDFILE_CART_FIELD("endTime", end_time),
    SNDFILE_CART_FIELD("producerAppId", producer_app_id),
    SNDFILE_CART_FIELD("producerAppVersion", producer_app_version),
    SNDFILE_CART_FIELD("userDef", user_def),
    SNDFILE_CART_FIELD("url", url),
};

int Write(const char* path, int rate, long frames, int argc, char** argv) {
  SF_CART_INFO cart;
  std::memset(&cart, 0, sizeof cart);
  int timers = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) return std::fprintf(stderr, "bad argument %s\n", argv[i]), 2;
    const std::string name = arg.substr(0, equals), value = arg.substr(equals + 1);
    bool known = false;
    for (const TextField& field : kFields) {
      if (name != field.name) continue;
      std::memcpy(reinterpret_cast<char*>(&cart) + field.offset, value.data(),
                  value.size() < field.width ? value.size() : field.width);
      known = true;
    }
    if (name == "levelReference") {
      cart.level_reference = std::atoi(value.c_str());
    } else if (name == "tagText") {
      std::memcpy(cart.tag_text, value.data(), value.size() < 256 ? value.size() : 256);
      cart.tag_text_size = static_cast<std::uint32_t>(value.size() < 256 ? value.size() : 256);
    } else if (name == "timer" && timers < 8 && value.size() > 5 && value[4] == ':') {
      std::memcpy(cart.post_timers[timers].usage, value.data(), 4);
      cart.post_timers[timers++].value = static_cast<std::int32_t>(std::strtoul(value.c_str() + 5, nullptr, 10));
    } else if (!known) {
      return std::fprintf(stderr, "unknown field %s\n", name.c_str()), 2;
    }
  }
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path, SFM_WRITE, &info);
  if (file == nullptr) return std::fprintf(stderr, "%s\n", sf_strerror(nullptr)), 1;
  if (sf_command(file, SFC_SET_CART_INFO, &cart, sizeof cart) != SF_TRUE)
    return std::fprintf(stderr, "SFC_SET_CART_INFO: %s\n", sf_strerror(file)), 1;
  std::vector<short> samples(static_cast<std::size_t>(frames));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>((i * 37) % 2000);
  if (sf_write_short(file, samples.data(), frames) != frames)
    return std::fprintf(stderr, "write: %s\n", sf_strerror(file)), 1;
  return sf_close(file) == 0 ? 0 : 1;
}

int Read(const char* path) {
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  SNDFILE* file = sf_open(path, SFM_READ, &info);
  if (file == nullptr) return std::fprintf(stderr, "%s\n", sf_strerror(nullptr)), 1;
  SF_CART_INFO cart;
  std::memset(&cart, 0, sizeof cart);
  if (sf_command(file, SFC_GET_CART_INFO, &cart, sizeof cart) != SF_TRUE) {
    std::fprintf(stderr, "no cart chunk\n");
    sf_close(file);
    return 3;
  }
  for (const TextField& field : kFields) {
    const char* text = reinterpret_cast<const char*>(&cart) + field.offset;
    std::printf("%s=%.*s\n", field.name, static_cast<int>(strnlen(text, field.width)), text);
  }
  std::printf("levelReference=%d\n", static_cast<int>(cart.level_reference));
  // The size libsndfile reports may pass the buffer it filled.
  const std::size_t tagSize = cart.tag_text_size < sizeof cart.tag_text ? cart.tag_text_size
                                                                          : sizeof cart.tag_text;
  std::printf("tagText=%.*s\n", static_cast<int>(strnlen(cart.tag_text, tagSize)), cart.tag_text);
  for (const SF_CART_TIMER& timer : cart.post_timers)
    if (timer.usage[0] != 0)
      std::printf("timer=%.4s:%lu\n", timer.usage,
                  static_cast<unsigned long>(static_cast<std::uint32_t>(timer.value)));
  sf_close(file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "write") == 0)
    return Write(argv[2], std::atoi(argv[3]), std::atol(argv[4]), argc - 5, argv + 5);
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
  std::fprintf(stderr, "usage: sndfile-cart write FILE RATE FRAMES [FIELD=VALUE]... | read FILE\n");
  return 2;
}
