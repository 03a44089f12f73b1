// Stub: empty bodies until the real procedures land.
#include "shell/resources.h"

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
GraphHandle event_images[74][12];
GraphHandle enemy_images[62][12];
GraphHandle shot_images[9][20];
SoundHandle sound_handles[100];
int32_t sound_request[100];
int32_t music_request;
int32_t music_current;
SoundHandle music_handle;
int32_t music_loop_ms;
int32_t saved_music;
uint32_t color_white, color_black, color_red, color_green, color_blue, color_yellow, color_cyan, color_magenta;
FontHandle font_main;
bool IsEventSheet(int picture) { return false; }
void LoadResources() {}
