// Handle tables filled once at boot, the sound and music requests, the
// colours and the font.
#pragma once

#include <cstdint>

#include "media/media.h"

extern GraphHandle transition_image;
extern GraphHandle digit_images[10];
extern GraphHandle title_frame_image;
extern GraphHandle title_menu_images[3];
extern GraphHandle main_frame_image;
extern GraphHandle message_frame_image;
extern GraphHandle menu_frame_image;
extern GraphHandle menu_arrow_image;
extern GraphHandle menu_equipment_image;
extern GraphHandle menu_equip_mark_image;    // menuEArrow.png: equipped / held mark
extern GraphHandle menu_grid_cursor_image;   // menuEArrow2.png: grid cursor
extern GraphHandle menu_item_image;
extern GraphHandle menu_status_image;
extern GraphHandle menu_save_image;
extern GraphHandle menu_saved_image;
extern GraphHandle menu_load_image;
extern GraphHandle game_over_image;
extern GraphHandle ending_images[2];
extern GraphHandle player_images[12];
extern GraphHandle weapon_icons[10];
extern GraphHandle clothes_icons[10];
extern GraphHandle accessory_icons[10];
extern GraphHandle item_icons[36];
extern GraphHandle event_images[74][12];
extern GraphHandle enemy_images[62][12];
extern GraphHandle shot_images[9][20];

extern SoundHandle sound_handles[100];
extern int32_t sound_request[100];
extern int32_t music_request;
extern int32_t music_current;
extern SoundHandle music_handle;
extern int32_t music_loop_ms;
extern int32_t saved_music;

extern uint32_t color_white, color_black, color_red, color_green, color_blue, color_yellow,
    color_cyan, color_magenta;
extern FontHandle font_main;

// Which event pictures are 12-cell sheets (the rest are single pictures).
bool IsEventSheet(int picture);

void LoadResources();
