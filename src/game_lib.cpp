namespace moments_game_placeholder {}
