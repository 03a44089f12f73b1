// Handle tables filled once at boot: pictures and their cells, sounds and
// their volumes, the level table, the colours, the font and the item texts.
#include "shell/resources.h"

#include <cstdio>

#include "field/player_state.h"
#include "story/items.h"

// Created as a 320x240 drawable at boot. TitleInput captures the screen into it, and the title and
// ending fades draw it.
GraphHandle transition_image;
GraphHandle digit_images[10];
GraphHandle title_frame_image;
GraphHandle title_menu_images[3];
GraphHandle main_frame_image;
GraphHandle message_frame_image;
GraphHandle menu_frame_image;
GraphHandle menu_arrow_image;
GraphHandle menu_equipment_image;
GraphHandle menu_equip_mark_image;
GraphHandle menu_grid_cursor_image;
GraphHandle menu_item_image;
GraphHandle menu_status_image;
GraphHandle menu_save_image;
GraphHandle menu_saved_image;
GraphHandle menu_load_image;
GraphHandle game_over_image;
GraphHandle ending_images[2];
GraphHandle player_images[12];
GraphHandle weapon_icons[10];
GraphHandle clothes_icons[10];
GraphHandle accessory_icons[10];
GraphHandle item_icons[36];
// Entries are filled by LoadEventPicture. A single picture fills only cell 0 of its row.
GraphHandle event_images[74][12];
GraphHandle enemy_images[62][12];
GraphHandle shot_images[9][20];
// Only entries 0..21 are loaded; the rest keep their zero-initialised value.
SoundHandle sound_handles[100];
// One flag per sound. StepFrame clears 0..89 at the start of each frame.
int32_t sound_request[100];
int32_t music_request;
int32_t music_current;
SoundHandle music_handle;
int32_t music_loop_ms;
int32_t saved_music;
uint32_t color_white, color_black, color_red, color_green, color_blue, color_yellow, color_cyan,
    color_magenta;
FontHandle font_main;

bool IsEventSheet(int picture) {
  if (picture >= 6 && picture <= 17) return true;
  if (picture >= 20 && picture <= 23) return true;
  if (picture == 32 || picture == 34 || picture == 36 || picture == 38) return true;
  if (picture >= 40 && picture <= 45) return true;
  if (picture >= 47 && picture <= 52) return true;
  return picture == 66 || picture == 67;
}

// Cells of one picture; a picture that does not load leaves -1 in every entry.
static void LoadCells(const char* path, int count, int across, int down, int w, int h,
                      GraphHandle* out) {
  // The -1 fill means a failed load is not left holding stale handles.
  for (int i = 0; i < count; i++) out[i] = -1;
  LoadImageCells(path, count, across, down, w, h, out, 0);
}

// A numbered sheet: one row of `count` cells, or a single picture in cell 0.
static void LoadSheet(const char* path, int count, int size, GraphHandle* out) {
  if (count <= 1) {
    // A single picture goes into cell 0, and the other cells keep their zero-initialised value.
    out[0] = LoadImage(path, 0);
  } else {
    // A row of `count` square cells of side `size`, all in one line across.
    LoadCells(path, count, count, 1, size, size, out);
  }
}

static void LoadEventPicture(int n) {
  char path[64];
  snprintf(path, sizeof path, "data/img/events/%d.png", n);
  LoadSheet(path, IsEventSheet(n) ? 12 : 1, 16, event_images[n]);
}

static void LoadEnemyPicture(int n) {
  int count = 12;
  int size = 16;
  // The default is 12 cells of 16x16. Picture 35, for example, gives 4 cells of 32x32, and 51
  // gives one whole picture.
  switch (n) {
    case 2: case 4: case 43: case 52: case 59: case 61: size = 32; break;
    case 53: size = 24; break;
    case 35: case 42: case 55: count = 4; size = 32; break;
    case 51: case 54: case 56: case 58: count = 1; break;
    default: break;
  }
  char path[64];
  snprintf(path, sizeof path, "data/img/enemy/%d.png", n);
  LoadSheet(path, count, size, enemy_images[n]);
}

static void LoadShotPicture(int n) {
  // Indexed by n, so n must be 0..8. Sizes 5 and 6 are never used, because those counts of 1 load
  // whole pictures; picture 4 has 17 cells.
  static const int counts[9] = {2, 4, 4, 4, 17, 1, 1, 2, 2};
  static const int sizes[9] = {8, 24, 16, 16, 16, 0, 0, 16, 8};
  char path[64];
  snprintf(path, sizeof path, "data/img/enemy_shot/%d.png", n);
  LoadSheet(path, counts[n], sizes[n], shot_images[n]);
}

static void LoadPictures() {
  LoadCells("data/img/common/num.png", 10, 10, 1, 8, 8, digit_images);
  title_frame_image = LoadImage("data/img/common/titleFrame.png", 0);
  // Three 111x17 entries stacked in one column (1 across, 3 down).
  LoadCells("data/img/common/titleMenu.png", 3, 1, 3, 111, 17, title_menu_images);
  main_frame_image = LoadImage("data/img/common/mainFrame.png", 0);
  message_frame_image = LoadImage("data/img/common/messFrame.png", 0);
  menu_frame_image = LoadImage("data/img/common/menuFrame.png", 0);
  menu_arrow_image = LoadImage("data/img/common/menuArrow.png", 0);
  menu_equipment_image = LoadImage("data/img/common/menuEquipment.png", 0);
  menu_equip_mark_image = LoadImage("data/img/common/menuEArrow.png", 0);
  menu_grid_cursor_image = LoadImage("data/img/common/menuEArrow2.png", 0);
  menu_item_image = LoadImage("data/img/common/menuItem.png", 0);
  menu_status_image = LoadImage("data/img/common/menuStatus.png", 0);
  menu_save_image = LoadImage("data/img/common/menuSave.png", 0);
  menu_saved_image = LoadImage("data/img/common/menuSave2.png", 0);
  menu_load_image = LoadImage("data/img/common/menuLoad.png", 0);
  game_over_image = LoadImage("data/img/common/gameover.png", 0);
  ending_images[0] = LoadImage("data/img/common/endingBad.jpg", 0);
  ending_images[1] = LoadImage("data/img/common/endingTrue.jpg", 0);

  LoadCells("data/img/char/0.png", 12, 12, 1, 16, 16, player_images);
  LoadCells("data/img/char/arms.png", 10, 10, 1, 24, 24, weapon_icons);
  LoadCells("data/img/char/clothes.png", 10, 10, 1, 24, 24, clothes_icons);
  LoadCells("data/img/char/accessories.png", 10, 10, 1, 24, 24, accessory_icons);
  // 9 across by 4 down gives the 36 item cells.
  LoadCells("data/img/char/item.png", 36, 9, 4, 24, 24, item_icons);

  for (int n = 0; n < 74; n++) LoadEventPicture(n);
  for (int n = 0; n < 62; n++) LoadEnemyPicture(n);
  for (int n = 0; n < 9; n++) LoadShotPicture(n);
}

static void LoadSounds() {
  for (int n = 0; n < 22; n++) {
    char path[64];
    snprintf(path, sizeof path, "data/wav/%d.wav", n);
    sound_handles[n] = LoadSound(path, 3, -1);
  }
  for (int n = 0; n < 22; n++) {
    // Sound 14 plays at volume 128; the other 21 loaded sounds play at 32.
    SetSoundVolume(n == 14 ? 128 : 32, sound_handles[n]);
  }
}

void LoadResources() {
  // Created first, because the title fade draws it before any capture has been made into it.
  transition_image = CreateDrawable(320, 240, 0);
  LoadPictures();
  LoadSounds();
  LoadLevelTable();
  color_white = MakeColor(255, 255, 255);
  color_black = MakeColor(0, 0, 0);
  color_red = MakeColor(255, 0, 0);
  color_green = MakeColor(0, 255, 0);
  color_blue = MakeColor(0, 0, 255);
  color_yellow = MakeColor(255, 255, 0);
  color_cyan = MakeColor(0, 255, 255);
  color_magenta = MakeColor(255, 0, 255);
  font_main = CreateFontToHandle("HGPｺﾞｼｯｸE", 12, 2, 3, -1, -1, 0, -1, -1);
  LoadItemTables();
}
