// The movie view's page. The program calls orvantaShow({seq, url, notice})
// to play the movie at `url`, or, without `url`, to show `notice` instead
// (movie_player.js tells how the page answers); orvantaWarmUp() on a fresh
// page, orvantaPause(paused), and orvantaPosition() for the seconds the movie
// has been heard (play_position.js).
import "./own_scheme.js";
import "./sound_clock.js";
import { moviePlayer } from "./movie_player.js";
import { playPosition } from "./play_position.js";
import { requestQueue } from "./request_queue.js";
import { soundLead } from "./sound_lead.js";

const player = moviePlayer((request) => queue.again(request));
const queue = requestQueue(player.show);

window.orvantaShow = queue.take;
window.orvantaWarmUp = player.warmUp;
window.orvantaPause = player.pause;
window.orvantaPosition = () => playPosition.seconds();
// The sound lead, for reading only (the sound lead's test follows it).
window.soundLead = soundLead;
