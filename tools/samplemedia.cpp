// Writes the sample world's pictures and sounds: DXT1 textures of the loading screen, the language
// screen and the flags, short tones of the interface and the deaths, and the title song as Ogg Vorbis.
// Every byte follows from this file alone, so running it again gives the same files.
//
// Build and run from the repository's root (libvorbis comes with the SDL_mixer development package):
//   g++ -std=c++20 -O2 tools/samplemedia.cpp -lvorbisenc -lvorbis -logg -o /tmp/samplemedia
//   /tmp/samplemedia content
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

void Put16(Bytes& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(Bytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Write(const std::filesystem::path& path, const Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        std::exit(1);
    }
    std::fclose(file);
}

struct SColor
{
    int r, g, b;
};

uint16_t To565(SColor c)
{
    return uint16_t(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

SColor Mix(SColor a, SColor b, double t)
{
    return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

// A DXT1 surface of w x h (multiples of 4), each 4 x 4 block one colour of the shader's choosing.
template <class Shade>
Bytes Dxt1(int w, int h, Shade shade)
{
    Bytes out = {'D', 'D', 'S', ' '};
    Put32(out, 124);
    Put32(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000);  // caps, height, width, pixel format, linear size
    Put32(out, uint32_t(h));
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(w / 4 * h / 4 * 8));
    Put32(out, 0);  // depth
    Put32(out, 1);  // mip levels
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);   // pixel format size
    Put32(out, 0x4);  // four-cc
    out.insert(out.end(), {'D', 'X', 'T', '1'});
    for (int i = 0; i < 5; ++i)
        Put32(out, 0);
    Put32(out, 0x1000);  // caps: texture
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int by = 0; by < h / 4; ++by) {
        for (int bx = 0; bx < w / 4; ++bx) {
            const uint16_t colour = To565(shade(double(bx) / (w / 4), double(by) / (h / 4)));
            Put16(out, colour);
            Put16(out, colour);
            Put32(out, 0);
        }
    }
    return out;
}

Bytes Gradient(int w, int h, SColor from, SColor to)
{
    return Dxt1(w, h, [&](double, double y) { return Mix(from, to, y); });
}

// 8-bit mono PCM at 11025 Hz.
Bytes Wave(const std::vector<double>& samples)
{
    Bytes out = {'R', 'I', 'F', 'F'};
    Put32(out, uint32_t(36 + samples.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 11025);
    Put32(out, 11025);
    Put16(out, 1);
    Put16(out, 8);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, uint32_t(samples.size()));
    for (double s : samples)
        out.push_back(uint8_t(std::lround(128.0 + 100.0 * std::fmax(-1.0, std::fmin(1.0, s)))));
    return out;
}

// Notes as (frequency, seconds); each fades out over its length.
std::vector<double> Tones(const std::vector<std::pair<double, double>>& notes, int rate, double overtone)
{
    std::vector<double> samples;
    for (const auto& [frequency, seconds] : notes) {
        const int count = int(seconds * rate);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / rate;
            const double envelope = std::exp(-3.0 * t / seconds) * std::fmin(1.0, t * 200.0);
            const double phase = 2.0 * M_PI * frequency * t;
            samples.push_back(envelope * (0.7 * std::sin(phase) + overtone * std::sin(2.0 * phase)));
        }
    }
    return samples;
}

// The samples as Ogg Vorbis, mono, at the rate; a fixed stream serial keeps the bytes the same.
Bytes Vorbis(const std::vector<double>& samples, int rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.1f) != 0) {
        std::fprintf(stderr, "vorbis encoder refused the settings\n");
        std::exit(1);
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Over the Varrow Hills");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1066);
    Bytes out;
    const auto flush = [&](bool all) {
        ogg_page page;
        while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    flush(true);
    size_t at = 0;
    bool ended = false;
    while (!ended) {
        const int chunk = int(std::min<size_t>(1024, samples.size() - at));
        if (chunk == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, chunk);
            for (int i = 0; i < chunk; ++i)
                buffer[0][i] = float(samples[at + size_t(i)] * 0.8);
            vorbis_analysis_wrote(&dsp, chunk);
            at += size_t(chunk);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                flush(false);
                ended = ended || packet.e_o_s != 0;
            }
        }
    }
    flush(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const SColor night{16, 20, 40}, dusk{120, 70, 60}, gold{200, 170, 90}, stone{90, 90, 96}, ink{30, 24, 20};

    // Three loading pictures: the start-up's own, then two the random choice shows.
    Write(content / "gfx/loadingscreens/loadingscreen_0.dds", Gradient(128, 96, night, dusk));
    Write(content / "gfx/loadingscreens/loadingscreen_1.dds", Gradient(128, 96, dusk, gold));
    Write(content / "gfx/loadingscreens/loadingscreen_2.dds", Gradient(128, 96, stone, night));
    const std::filesystem::path loading = content / "gfx/interface/loading";
    Write(loading / "frame_corner.dds", Gradient(32, 32, gold, ink));
    Write(loading / "frame_bar_horizontal.dds", Gradient(128, 12, gold, stone));
    Write(loading / "frame_bar_vertical.dds", Gradient(12, 128, gold, stone));
    Write(loading / "status_box.dds", Gradient(256, 64, ink, stone));
    Write(loading / "tip_box.dds", Gradient(256, 48, ink, night));
    Write(loading / "progress_bar.dds", Gradient(64, 12, gold, dusk));
    Write(loading / "progress_cap.dds", Gradient(8, 16, gold, ink));
    const std::filesystem::path language = content / "gfx/interface/language";
    Write(language / "selection_box.dds", Gradient(128, 128, ink, night));
    Write(language / "entry.dds", Gradient(128, 32, stone, ink));
    // Flags of the two languages: a field and a band of the other colour.
    Write(language / "flag_english.dds", Dxt1(32, 24, [&](double, double y) {
              return y > 0.33 && y < 0.66 ? gold : SColor{40, 60, 140};
          }));
    Write(language / "flag_french.dds", Dxt1(32, 24, [&](double x, double) {
              return x > 0.33 && x < 0.66 ? SColor{230, 230, 230} : dusk;
          }));

    // Coat-of-arms patterns and emblems: masks whose red, green and blue parts take a layer's three colours.
    // The patterns are cut into frames of 64 x 64 pixels, two or four to an image.
    const std::filesystem::path arms = content / "gfx/coats_of_arms";
    const SColor red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    Write(arms / "patterns/pattern_solid.dds", Dxt1(64, 64, [&](double, double) { return red; }));
    Write(arms / "patterns/pattern_halves.dds", Dxt1(128, 64, [&](double x, double) {
              const double local = x < 0.5 ? x * 2.0 : x * 2.0 - 1.0;
              return x < 0.5 ? (local < 0.5 ? red : green) : (local < 0.5 ? green : red);
          }));
    Write(arms / "patterns/pattern_bands.dds", Dxt1(128, 128, [&](double x, double y) {
              const double band = x < 0.5 ? y : x;
              return band < 0.33 ? red : band < 0.66 ? green : blue;
          }));
    Write(arms / "emblems/emblems_beasts.dds", Dxt1(256, 64, [&](double x, double y) {
              const double cx = x * 4.0 - std::floor(x * 4.0) - 0.5;
              return cx * cx + (y - 0.5) * (y - 0.5) < 0.08 ? blue : SColor{0, 0, 0};
          }));
    Write(arms / "emblems/emblems_tools.dds", Dxt1(128, 64, [&](double x, double y) {
              const double cx = x * 2.0 - std::floor(x * 2.0) - 0.5;
              return std::abs(cx) < 0.1 || std::abs(y - 0.5) < 0.1 ? blue : SColor{0, 0, 0};
          }));

    // Interface and event sounds, and the two kinds of death sound.
    Write(content / "sound/interface/click.wav", Wave(Tones({{880, 0.05}}, 11025, 0.2)));
    Write(content / "sound/interface/close_window.wav", Wave(Tones({{660, 0.06}, {440, 0.08}}, 11025, 0.2)));
    Write(content / "sound/interface/new_message.wav", Wave(Tones({{523, 0.08}, {784, 0.12}}, 11025, 0.2)));
    Write(content / "sound/events/coronation_horns.wav", Wave(Tones({{392, 0.2}, {523, 0.2}, {659, 0.3}}, 11025, 0.4)));
    Write(content / "sound/events/temple_bells.wav", Wave(Tones({{784, 0.4}, {587, 0.5}}, 11025, 0.5)));
    Write(content / "sound/war/battle_won.wav", Wave(Tones({{440, 0.15}, {554, 0.15}, {659, 0.25}}, 11025, 0.3)));
    Write(content / "sound/war/battle_lost.wav", Wave(Tones({{440, 0.2}, {349, 0.2}, {294, 0.3}}, 11025, 0.3)));
    Write(content / "sound/deaths/peaceful.wav", Wave(Tones({{330, 0.4}, {262, 0.5}}, 11025, 0.1)));
    Write(content / "sound/deaths/violent.wav", Wave(Tones({{147, 0.1}, {110, 0.3}}, 11025, 0.6)));

    // The title song: a slow tune in D minor, four bars.
    const double beat = 0.35;
    const std::vector<std::pair<double, double>> tune = {
        {293.7, beat * 2}, {349.2, beat}, {392.0, beat},     {440.0, beat * 2}, {392.0, beat * 2},
        {349.2, beat},     {329.6, beat}, {293.7, beat * 2}, {261.6, beat * 2}, {293.7, beat * 4},
    };
    Write(content / "music/vellmar_maintitle.ogg", Vorbis(Tones(tune, 22050, 0.25), 22050));
    return 0;
}
