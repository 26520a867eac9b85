#include "tools/sound-synth/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace SoundSynth {
namespace {

// Vorbis's quality scale runs from -0.1 to 1; at 0.3 the synthesised music is indistinguishable by
// ear from the WAV, at about 50 kbit/s.
constexpr float QUALITY = 0.3f;
constexpr int STREAM_SERIAL = 0x43544D31;  // any fixed number: the file must be the same on every run
constexpr int CHUNK = 4096;

struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool ready = false;
  ~Encoder() {
    if (ready) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

void WritePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Hands every finished block to the stream and writes the pages it fills.
void Drain(Encoder& e, std::ofstream& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page)) WritePage(out, page);
    }
  }
}

}  // namespace

bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
                    std::string& error) {
  Encoder e;
  vorbis_info_init(&e.info);
  vorbis_comment_init(&e.comment);
  if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, QUALITY) != 0) {
    error = "the Vorbis encoder refuses " + std::to_string(sampleRate) + " Hz";
    return false;
  }
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, STREAM_SERIAL);
  e.ready = true;

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);  // the audio starts on a page of its own

  for (size_t at = 0; at < samples.size(); at += CHUNK) {
    const int n = static_cast<int>(std::min<size_t>(CHUNK, samples.size() - at));
    float** buffer = vorbis_analysis_buffer(&e.dsp, n);
    for (int i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + static_cast<size_t>(i)], -1.0f, 1.0f);
    vorbis_analysis_wrote(&e.dsp, n);
    Drain(e, out);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
  Drain(e, out);
  while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace SoundSynth
