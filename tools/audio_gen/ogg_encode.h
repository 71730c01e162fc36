// Encodes a synthesised sound to Ogg Vorbis bytes, with a fixed stream serial so builds repeat.
#pragma once

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::audio_gen {

// A finished sound: one vector per channel (1 = mono, 2 = stereo), values in [-1, 1].
struct Sound {
  int rate = 44100;
  std::vector<std::vector<double>> channels;
  // The first channel stands for all of them, and no channels counts as zero frames.
  // EncodeOggVorbis throws when another channel's length differs.
  std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

inline std::vector<unsigned char> EncodeOggVorbis(const Sound& sound, int serial, float quality = 0.5f) {
  const int nch = static_cast<int>(sound.channels.size());
  if (nch < 1 || nch > 2) throw std::runtime_error("sounds are mono or stereo");
  for (const auto& c : sound.channels)
    if (c.size() != sound.frames()) throw std::runtime_error("channels differ in length");

  std::vector<unsigned char> bytes;
  // A page only points into memory the Ogg stream owns, so header and body are copied out before
  // the next call on that stream.
  auto put_page = [&bytes](const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  };

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, nch, sound.rate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused the settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ARTIST", "Orvik");
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, header_comm, header_code;
  vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &header_comm);
  ogg_stream_packetin(&os, &header_code);
  // Flush, unlike pageout, also emits pages that are not yet full. Vorbis audio must begin on a
  // fresh page, so the three headers are forced out before any sound goes in.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) put_page(page);

  // Must run after every write to the encoder. One write may complete no block or several, so each
  // loop repeats until its stage has nothing ready.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) put_page(page);
      }
    }
  };

  constexpr std::size_t kChunk = 1024;
  for (std::size_t at = 0; at < sound.frames(); at += kChunk) {
    // The last chunk may be short: 2500 frames go in as 1024, 1024 and 452.
    const std::size_t n = std::min(kChunk, sound.frames() - at);
    float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (int c = 0; c < nch; ++c)
      for (std::size_t i = 0; i < n; ++i) buf[c][i] = static_cast<float>(sound.channels[c][at + i]);
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  // Writing zero frames lets the encoder release what it still holds, so one more drain and a
  // final flush have to follow.
  vorbis_analysis_wrote(&vd, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&os, &page) != 0) put_page(page);

  // Cleared in reverse order of set-up; vi goes last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return bytes;
}

}  // namespace orvik::audio_gen
